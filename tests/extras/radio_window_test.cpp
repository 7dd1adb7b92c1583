// The radio's availability, settings file and window, with the radio pack and station list that
// the build makes.
#include "extras/radio_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "resources/resource_names.h"
#include "support/temp_folders.h"

namespace corvane {
namespace {

class RadioTest : public test::TempGameFolders {
 protected:
  // Copies a file the build made into the parent folder, or into the game folder when inParent is
  // false; a failed copy ends the test.
  void Install(std::string_view file, bool inParent = true) {
    const QString name = QString::fromLatin1(file.data(), static_cast<qsizetype>(file.size()));
    const std::string target = inParent ? paths_.InParent(name.toStdString()) : paths_.InGame(name.toStdString());
    ASSERT_TRUE(QFile::copy(QString(CORVANE_PACK_DIR) + "/" + name, QString::fromStdString(target)));
  }
  // Writes ZelRadio.ini, the seven-line settings file, into the parent folder.
  void WriteIni(const QByteArray& text) {
    QFile ini(QString::fromStdString(paths_.InParent("ZelRadio.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(text);
  }
};

TEST_F(RadioTest, AvailableOnlyWithThePackAndAUsableList) {
  struct Case {
    const char* what;
    bool pack, list, listBesideProgram, serverFirst;
    bool available;
  };
  // Availability needs the pack plus a list, either in the parent folder or beside the program.
  // With the server asked first and no server reachable, the radio is not available even though
  // both lists lie there.
  const Case cases[] = {
      {"nothing", false, false, false, false, false},
      {"pack without list", true, false, false, false, false},
      {"list without pack", false, true, false, false, false},
      {"pack and list", true, true, false, false, true},
      {"list beside the program", true, false, true, false, true},
      // The server first and no server: the list lying beside the program does not count.
      {"server first, no server", true, true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an emptied root, so files left by earlier cases cannot count.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(paths_.gameFolder);
    if (c.pack) Install(kPackRadio);
    if (c.list) Install("ZelRadio.rad");
    if (c.listBesideProgram) Install("ZelRadio.rad", false);
    // Every case writes the same settings. They show only through On and the volume 70, which fall
    // back to off and the default 30 when the radio is not available.
    WriteIni("Jazz\r\nhttp://j\r\nUSA\r\nL\r\n1\r\n70\r\n12\r\n");
    Radio radio(paths_);
    // Nothing listens on port 1, so asking the server first fails in every case.
    radio.ReadSetup(c.serverFirst, QUrl("http://127.0.0.1:1"), 2000);
    EXPECT_EQ(radio.Available(), c.available);
    // The saved station is read only when the radio is there; without it the radio is off.
    EXPECT_EQ(radio.On(), c.available);
    EXPECT_EQ(radio.State().Volume, c.available ? 70 : 30);
  }
}

TEST_F(RadioTest, AnUnreadableSettingsFileLeavesTheDefaults) {
  Install(kPackRadio);
  Install("ZelRadio.rad");
  // A folder under the settings file's name can be neither opened as a file nor created.
  QDir().mkpath(QString::fromStdString(paths_.InParent("ZelRadio.ini")));  // a folder, not a file
  Radio radio(paths_);
  radio.ReadSetup(false, QUrl());
  ASSERT_TRUE(radio.Available());
  // State compares equal to a default RadioSettings in every field.
  EXPECT_EQ(radio.State(), RadioSettings());
  radio.WriteSetup();  // cannot be created: nothing happens
}

TEST_F(RadioTest, TheSettingsSurviveARestart) {
  Install(kPackRadio);
  Install("ZelRadio.rad");
  {
    Radio radio(paths_);
    radio.ReadSetup(false, QUrl());
    std::vector<Station> stations;
    ASSERT_TRUE(radio.LoadStations(stations));
    radio.SetCountry(12);
    radio.Select(StationsOf(stations, 12).at(1));
    // One step up from the default 30 gives the 40 expected after the restart.
    radio.VolumeUp();
    radio.WriteSetup();
  }
  Radio again(paths_);
  again.ReadSetup(false, QUrl());
  // This is the second USA station of the built list. The radio was never switched on, so it is
  // saved and read back as off.
  EXPECT_EQ(again.State().StationName, "SomaFM Groove Salad");
  EXPECT_EQ(again.State().StationLogo, "RRADIO_LOGO_SOMAFM");
  EXPECT_EQ(again.State().Volume, 40);
  EXPECT_EQ(again.State().CountryIndex, 12);
  EXPECT_FALSE(again.On());
}

TEST_F(RadioTest, TheWindowShowsCountriesStationsVolumeAndLamp) {
  Install(kPackRadio);
  Install("ZelRadio.rad");
  Radio radio(paths_);
  radio.ReadSetup(false, QUrl());
  TFormRadio window(radio, paths_, 0);
  EXPECT_EQ(window.windowTitle(), "Zel Internet-Radio");
  // The combo box lists all 28 countries of the table, each with an icon.
  ASSERT_EQ(window.Countries()->count(), 28);
  EXPECT_EQ(window.Countries()->itemText(14), "United Kingdom");
  EXPECT_FALSE(window.Countries()->itemIcon(14).isNull());
  EXPECT_EQ(window.Countries()->currentIndex(), 0);
  // With country 0 current, the built list gives three stations and the default station is
  // selected. Volume 30 shows picture 03.
  ASSERT_EQ(window.StationList()->count(), 3);
  EXPECT_EQ(window.StationList()->currentItem()->text(), "Авторадио Moscow");
  EXPECT_EQ(window.ShownVolume(), "RRADIO_VOLUME03");
  EXPECT_EQ(window.ShownLogo(), "RRADIO_LOGO_AVTORADIO");
  EXPECT_FALSE(window.LogoLabel()->pixmap().isNull());

  // A country without stations: the list is empty and the station stays.
  window.Countries()->setCurrentIndex(27);
  // A country without stations empties the list and leaves the selected station unchanged, while
  // the country index still changes.
  EXPECT_EQ(window.StationList()->count(), 0);
  EXPECT_EQ(radio.State().StationName, "Авторадио Moscow");
  EXPECT_EQ(radio.State().CountryIndex, 27);
  // Another country: its first station becomes the current one.
  window.Countries()->setCurrentIndex(17);
  ASSERT_EQ(window.StationList()->count(), 1);
  EXPECT_EQ(radio.State().StationName, "FIP");
  EXPECT_EQ(window.ShownLogo(), "RRADIO_LOGO_FIP");
  window.Countries()->setCurrentIndex(12);
  window.StationList()->setCurrentRow(2);
  EXPECT_EQ(radio.State().StationName, "Radio Paradise");
  EXPECT_EQ(window.StationList()->toolTip(), "Radio Paradise");

  // From 30, seven clicks reach 100 and the other two leave it there; from 100, ten clicks reach 0
  // and the eleventh leaves it there.
  for (int k = 0; k < 9; ++k) QTest::mouseClick(window.Plus(), Qt::LeftButton);
  EXPECT_EQ(radio.State().Volume, 100);
  EXPECT_EQ(window.ShownVolume(), "RRADIO_VOLUME10");
  for (int k = 0; k < 11; ++k) QTest::mouseClick(window.Minus(), Qt::LeftButton);
  EXPECT_EQ(radio.State().Volume, 0);
  EXPECT_EQ(window.ShownVolume(), "RRADIO_VOLUME00");

  // The lamp switches the radio; the stream may not open here, the window goes on.
  QTest::mouseClick(window.LampLabel(), Qt::LeftButton);
  EXPECT_TRUE(radio.On());
  // A second click on the lamp switches the radio off and stops the player.
  QTest::mouseClick(window.LampLabel(), Qt::LeftButton);
  EXPECT_FALSE(radio.On());
  EXPECT_FALSE(radio.Player().Playing());
}

}  // namespace
}  // namespace corvane
