// Builds the program's own resources and the resource packs from the system's card
// decks, espeak-ng and our own drawing and sound code.
//
//   corvane-assetgen builtin <folder>          -> <folder>/builtin.qrc and its files
//   corvane-assetgen pack <pack file> <folder> -> <folder>/<pack file>.qrc and its files
//   corvane-assetgen radio <folder> <sound font> -> the station list and the demo stations
#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdio>
#include <exception>

#include "assets/gen/backgrounds.h"
#include "assets/gen/backs.h"
#include "assets/gen/calendar_pack.h"
#include "assets/gen/faces.h"
#include "assets/gen/graphics_pack.h"
#include "assets/gen/midi_song.h"
#include "assets/gen/pictures.h"
#include "assets/gen/radio_pack.h"
#include "assets/gen/resource_list.h"
#include "assets/gen/sounds.h"
#include "assets/gen/window_pictures.h"
#include "resources/resource_names.h"

namespace {

// Prints the accepted command forms to standard error and returns exit code 2. main returns this
// code for a missing or unknown command and for a wrong argument count.
int Usage() {
  std::fprintf(stderr, "usage: corvane-assetgen builtin <folder> | pack <pack file> <folder>\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Fonts and painting work without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The application object has to exist before the generators build fonts or paint text into
  // images. It also supplies the argument list read below.
  QGuiApplication app(argc, argv);
  using namespace corvane;
  using namespace corvane::assets;
  const QStringList args = app.arguments();
  // args[0] is the program itself, so every command needs its name and at least one more argument.
  // builtin uses only args[2], while radio and pack need exactly four arguments and otherwise fall
  // through to Usage at the end.
  if (args.size() < 3) return Usage();
  QElapsedTimer timer;
  timer.start();
  // Generators report failure by throwing; for example, a missing flag picture throws. That ends
  // the run here with exit code 1, before WriteQrc is reached.
  try {
    const QString what = args[1];
    if (what == QStringLiteral("builtin")) {
      const QString folder = args[2];
      // Built-in resources go under <folder>/builtin with the /corvane prefix. Packs below use
      // <folder>/<pack>.d with the prefix /.
      ResourceList out(folder + QStringLiteral("/builtin"), QStringLiteral("/corvane"));
      MakeBuiltInFaces(out);
      MakeBuiltInBacks(out);
      MakeBuiltInBackgrounds(out);
      MakePictures(out);
      MakeWindowPictures(out);
      MakeEffects(out);
      out.Add(QStringLiteral("MidiSong"), MakeMidiSong());
      MakeRadioSet(out);
      MakePlayerButtons(out);
      // A failed .qrc write gives exit code 1. The printed count is the number of entries the
      // calls above added to out.
      if (!out.WriteQrc(folder + QStringLiteral("/builtin.qrc"))) return 1;
      std::printf("built-in resources: %d in %lld ms\n", out.Count(), timer.elapsed());
      return 0;
    }
    if (what == QStringLiteral("radio") && args.size() == 4) {
      MakeRadioFiles(args[2], args[3]);
      std::printf("station list and demo stations in %lld ms\n", timer.elapsed());
      return 0;
    }
    if (what == QStringLiteral("pack") && args.size() == 4) {
      const QString pack = args[2], folder = args[3];
      ResourceList out(folder + QLatin1Char('/') + pack + QStringLiteral(".d"), QStringLiteral("/"));
      // Pack names are compared with the resource name constants. Cards B is the only card pack
      // that also gets the card backs.
      if (pack == QLatin1String(kPackCardsA.data()) || pack == QLatin1String(kPackCardsC.data())) {
        MakePackFaces(out, pack);
      } else if (pack == QLatin1String(kPackCardsB.data())) {
        MakePackFaces(out, pack);
        MakePackBacks(out);
      } else if (pack == QLatin1String(kPackBackgrounds.data())) {
        MakePackBackgrounds(out);
      } else if (pack == QLatin1String(kPackRadio.data())) {
        MakeRadioPack(out);
      } else if (pack == QLatin1String(kPackCalendar.data())) {
        MakeCalendarPack(out);
      } else if (pack == QLatin1String(kPackGraphics.data())) {
        MakeGraphicsPack(out);
      } else if (pack == QLatin1String(kPackVoice.data())) {
        // The voice pack is the only one that is also given a WAV path, <folder>/<pack>.wav,
        // beside its .qrc.
        MakeVoices(out, folder + QLatin1Char('/') + pack + QStringLiteral(".wav"));
      } else {
        return Usage();
      }
      if (!out.WriteQrc(folder + QLatin1Char('/') + pack + QStringLiteral(".qrc"))) return 1;
      std::printf("%s: %d resources in %lld ms\n", qPrintable(pack), out.Count(), timer.elapsed());
      return 0;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "corvane-assetgen: %s\n", e.what());
    return 1;
  }
  return Usage();
}
