/*
 * A modal options dialog that edits a Settings object in place. Each control writes its value into
 * settings_ as soon as it changes and then runs the matching OptionsHooks entry, so the main
 * window can reload pictures, redraw or switch language while the dialog stays open. The
 * constructor builds nine tabs in a fixed order, which Relabel and the tab-change handler rely on
 * by index, and then brings every control in line with the settings. Handlers that run a hook
 * re-select their lists quietly afterwards, because the hook may have changed the setting.
 * Download buttons are kept in two index-aligned lists of button and pack number, and are enabled
 * by whether their pack file exists.
 */
#include "settings/options_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "resources/card_images.h"
#include "resources/pack_download.h"
#include "resources/resource_names.h"
#include "resources/resource_pack.h"
#include "settings/extra_options.h"
#include "settings/options_rules.h"
#include "words/word_qt.h"

namespace corvane {

// Shared by every options window during the program's run, so a reopened window starts on the tab
// last shown.
int TFormOptions::rememberedTab_ = 0;

namespace {

constexpr int kDesignWidth = 500;

// The view is converted by its size, so it need not end in a null character.
QString Ascii(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

// The small flag beside each face set: the country the pattern comes from.
const char* FaceSetFlag(int set) {
  // One flag code per face set, kFaceSetCount entries; FlagIcon makes the code part of a built-in
  // picture name.
  static const char* const kFlags[kFaceSetCount] = {
      "Rus", "Eng", "Eng", "Eng", "Fra", "Eng", "Eng", "Eng", "Eng", "Deu", "Eng", "Eng",  // 0..11
      "Eng", "Eng", "Eng", "Eng", "Eng", "Eng", "Eng", "Rus", "Eng", "Eng", "Deu", "Eng",  // 12..23
      "Eng", "Eng", "Eng", "Rus", "Eng", "Deu", "Deu", "Deu", "Rus", "Rus", "Rus", "Rus",  // 24..35
      "Rus", "Rus", "Eng", "Rus", "Fra", "Spa", "Spa", "Spa", "Spa", "Chi", "Ita", "Cze",  // 36..47
  };
  // Set numbers outside the table get "Eng".
  return set >= 0 && set < kFaceSetCount ? kFlags[set] : "Eng";
}

QIcon FlagIcon(std::string_view code) {
  // A missing picture gives an empty icon, so the list entry simply shows none.
  const QImage flag = ResourceContainer::BuiltIn()->Picture("FlagO" + std::string(code));
  return flag.isNull() ? QIcon() : QIcon(QPixmap::fromImage(flag));
}

void SelectQuietly(QComboBox* list, int index) {
  // Blocking keeps the new index from re-entering the list's Chosen handler. The earlier blocked
  // state is restored rather than switched off, so a list that was already blocked stays blocked.
  const bool blocked = list->blockSignals(true);
  list->setCurrentIndex(index);
  list->blockSignals(blocked);
}

// Role 0 is the large font, 1 the small one, 2 and 3 the special ones; any other role falls to the
// large font. A reference is returned so callers write straight into the settings.
std::string& FontName(Settings& s, int role) {
  switch (role) {
    case 1: return s.FontSmall;
    case 2: return s.FontSpecial1;
    case 3: return s.FontSpecial2;
    default: return s.FontLarge;
  }
}

// Same role numbering as FontName, applied to the scales.
int& FontScale(Settings& s, int role) {
  switch (role) {
    case 1: return s.ScaleSmall;
    case 2: return s.ScaleSpecial1;
    case 3: return s.ScaleSpecial2;
    default: return s.ScaleLarge;
  }
}

}  // namespace

TFormOptions::TFormOptions(Settings& settings, GamePaths paths, QSize screen, OptionsHooks hooks, QWidget* parent)
    : QDialog(parent), settings_(settings), paths_(std::move(paths)), screen_(screen), hooks_(std::move(hooks)) {
  setObjectName("FormOptions");
  InitBuiltInResources();
  // The network manager must exist before the downloader, which is handed a reference to it.
  network_ = std::make_unique<QNetworkAccessManager>();
  // Packs come from the root of the web service that keeps the records.
  QUrl service(QString::fromStdString(settings_.TopTenAddress));
  // Path and query are cleared, leaving scheme and host of the records service as the base for
  // pack downloads.
  service.setPath(QString());
  service.setQuery(QString());
  downloader_ = std::make_unique<PackDownloader>(
      *network_, service, paths_, hooks_.playEffect ? hooks_.playEffect : [](const char*) {});
  downloader_->SetSoundOn(settings_.SoundOn);
  // Any finished download, whatever its pack or outcome, sets the buttons by what is now on disk
  // and reloads the pictures.
  connect(downloader_.get(), &PackDownloader::Finished, this, [this](int, bool) {
    RefreshPackButtons();
    Run(hooks_.reloadPictures);
  });

  header_ = new WindowHeader("Opt", Tr(WordId::Options, language()), language(), this);
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("PageControl1");
  // The tab order is fixed. Relabel names tabs by index, and the tab-change handler refreshes pack
  // buttons on tabs 1, 2, 5, 7 and 8, the ones holding download buttons or the touch boxes.
  tabs_->addTab(GeneralTab(), QString());
  tabs_->addTab(CardsTab(), QString());
  tabs_->addTab(DecksTab(), QString());
  tabs_->addTab(GameTab(), QString());
  tabs_->addTab(FontsTab(), QString());
  tabs_->addTab(BackgroundTab(), QString());
  tabs_->addTab(SaveGamesTab(), QString());
  tabs_->addTab(PacksTab(), QString());
  tabs_->addTab(DesignTab(), QString());
  tabs_->setUsesScrollButtons(false);
  flag_ = new QLabel(this);
  flag_->setObjectName("ImFlag");
  flag_->setFixedSize(100, 68);
  flag_->setAlignment(Qt::AlignCenter);
  auto* ok = new QPushButton(this);
  ok->setObjectName("Button1");
  ok->setDefault(true);
  ok->setMinimumWidth(100);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  ok->setText(Tr(WordId::Ok, language()));

  auto* side = new QVBoxLayout;
  // side_ must be set before ShowAnimation, which adds the first animation to it; the animation
  // thus sits between the flag and the stretch.
  side_ = side;
  side->addWidget(flag_, 0, Qt::AlignHCenter);
  ShowAnimation();
  side->addStretch();
  side->addWidget(ok, 0, Qt::AlignHCenter);
  auto* body = new QHBoxLayout;
  body->addWidget(tabs_, 1);
  body->addLayout(side);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(header_);
  layout->addLayout(body, 1);

  // These calls run only after every tab exists, since they look up or touch controls across all
  // tabs. FontRoleChosen(0) matches the role list's initial entry.
  Relabel();
  FontRoleChosen(0);
  LayoutHeader();
  ShowModification();
  SyncSaveGif();
  SyncBackgroundLists();
  UpdatePreview();
  RefreshPackButtons();
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) {
    rememberedTab_ = tab;
    if (tab == 1 || tab == 2 || tab == 5 || tab == 7 || tab == 8) RefreshPackButtons();
  });
  // A remembered tab out of range falls back to the first tab.
  tabs_->setCurrentIndex(rememberedTab_ >= 0 && rememberedTab_ < tabs_->count() ? rememberedTab_ : 0);
  // From here on the font handlers write their changes into the settings.
  loading_ = false;
}

TFormOptions::~TFormOptions() = default;

// The box writes through the reference, so the setting must outlive the dialog; each call here
// passes a field of settings_. The optional apply runs after the write, so it sees the new value.
QCheckBox* TFormOptions::MakeCheck(const QString& text, bool& setting, QWidget* parent, std::function<void()> apply) {
  auto* box = new QCheckBox(text, parent);
  box->setChecked(setting);
  connect(box, &QCheckBox::toggled, this, [this, &setting, apply](bool on) {
    setting = on;
    if (apply) apply();
  });
  return box;
}

QWidget* TFormOptions::GeneralTab() {
  auto* page = new QWidget;
  page->setObjectName("TabSheet1");
  const int lang = language();
  language_ = new QComboBox(page);
  language_->setObjectName("ComboBoxLan");
  for (int l = 0; l < kLanguageCount; ++l) {
    const LanguageInfo& info = LanguageOf(l);
    language_->addItem(FlagIcon(LanguageFlagCode(l)),
                       QString::fromUtf8(info.name.data(), static_cast<qsizetype>(info.name.size())));
  }
  // The list index is the language number, filled from 0 to kLanguageCount-1.
  language_->setCurrentIndex(settings_.Language);
  connect(language_, &QComboBox::currentIndexChanged, this, [this](int l) {
    settings_.Language = l;
    Relabel();
    LayoutHeader();
    Run(hooks_.language);
  });

  windowSize_ = new QComboBox(page);
  windowSize_->setObjectName("ComboBoxWSize");
  // Only the first sizes entries are listed. WindowSize counts from 1, so it is shifted and
  // clamped: a stored 5 on a screen that holds 3 entries selects index 2.
  const int sizes = WindowSizeEntryCount(screen_.width(), screen_.height());
  for (int k = 0; k < sizes; ++k) windowSize_->addItem(TrAt(WordId::OptSmallWindow, k, lang));
  windowSize_->setCurrentIndex(std::clamp(settings_.WindowSize - 1, 0, sizes - 1));
  connect(windowSize_, &QComboBox::currentIndexChanged, this, &TFormOptions::WindowSizeChosen);

  auto* net = MakeCheck(QString(), settings_.NetworkGame, page, [this] { Run(hooks_.club); });
  net->setObjectName("CheckBoxNet");
  auto* media = new QGroupBox(page);
  media->setObjectName("GroupBox1");
  auto* sound = MakeCheck(QString(), settings_.SoundOn, media, [this] {
    // The downloader plays sounds of its own, so it follows the sound switch as well.
    downloader_->SetSoundOn(settings_.SoundOn);
    Run(hooks_.sound);
  });
  sound->setObjectName("CheckBox1");
  auto* music = MakeCheck(QString(), settings_.MusicOn, media, [this] { Run(hooks_.music); });
  music->setObjectName("CheckBox2");
  auto* gif = MakeCheck(QString(), settings_.GifAnimation, media, [this] {
    ShowAnimation();
    LayoutHeader();
    Run(hooks_.redraw);
  });
  gif->setObjectName("CheckBox3");
  // Flying cards run no hook; only the setting changes.
  auto* fly = MakeCheck(QString(), settings_.FlyCards, media);
  fly->setObjectName("CheckBox4");
  auto* cursor = MakeCheck(QString(), settings_.OwnCursor, media, [this] { Run(hooks_.redraw); });
  cursor->setObjectName("CheckBoxCur");
  auto* buttons = MakeCheck(QString(), settings_.NewButtons, media, [this] { Run(hooks_.redraw); });
  buttons->setObjectName("CheckBoxBut");
  auto* mediaLayout = new QGridLayout(media);
  mediaLayout->addWidget(sound, 0, 0);
  mediaLayout->addWidget(music, 0, 1);
  mediaLayout->addWidget(gif, 1, 0);
  mediaLayout->addWidget(fly, 1, 1);
  mediaLayout->addWidget(cursor, 2, 0, 1, 2);
  mediaLayout->addWidget(buttons, 3, 0, 1, 2);

  auto* speed = new QPushButton(page);
  speed->setObjectName("Button3");
  // The button works only with a speed hook. After the hook, the caption shows FlightSpeed, which
  // the hook may have changed.
  speed->setEnabled(static_cast<bool>(hooks_.speed));
  connect(speed, &QPushButton::clicked, this, [this, speed] {
    Run(hooks_.speed);
    speed->setText(Tr(WordId::Speed, language()) + QLatin1Char('=') + QString::number(settings_.FlightSpeed));
  });
  auto* passport = new QPushButton(page);
  passport->setObjectName("Button4");
  passport->setEnabled(static_cast<bool>(hooks_.passport));
  connect(passport, &QPushButton::clicked, this, [this] {
    // The opening sound plays only with sound on and an effect hook set.
    if (hooks_.playEffect && settings_.SoundOn) hooks_.playEffect("WOpenFo");
    Run(hooks_.passport);
  });

  auto* layout = new QGridLayout(page);
  layout->addWidget(language_, 0, 0);
  layout->addWidget(windowSize_, 0, 1);
  layout->addWidget(net, 1, 0, 1, 2);
  layout->addWidget(media, 2, 0, 1, 2);
  layout->addWidget(speed, 3, 0);
  layout->addWidget(passport, 3, 1);
  layout->setRowStretch(4, 1);
  return page;
}

// Each button is recorded with its pack at the same index in allDownloads_ and downloadPacks_.
// Packs 1, 2, 3, 8 and 9 get a button on their own tab and one on the packs tab, and pack 2 gets a
// third on the decks tab.
QPushButton* TFormOptions::MakeDownloadButton(int pack, const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setToolTip(Tr(WordId::OptDownload, language()) + QLatin1Char(' ') + Ascii(DownloadFileName(pack)));
  connect(button, &QPushButton::clicked, this, [this, pack] {
    // Once a download starts, every button for that pack is disabled, so no second button can
    // start it again. A refused start leaves them as they were.
    if (downloader_->DownloadPack(pack)) {
      for (int k = 0; k < allDownloads_.size(); ++k) {
        if (downloadPacks_[k] == pack) allDownloads_[k]->setEnabled(false);
      }
    }
  });
  allDownloads_ << button;
  downloadPacks_ << pack;
  return button;
}

QWidget* TFormOptions::CardsTab() {
  auto* page = new QWidget;
  page->setObjectName("TabSheet2");
  faceSet_ = new QComboBox(page);
  faceSet_->setObjectName("ComboBox1");
  faceSet_->setMaxVisibleItems(16);
  for (int set = 0; set < kFaceSetCount; ++set) {
    faceSet_->addItem(FlagIcon(FaceSetFlag(set)), TrAt(WordId::FaceSet0, set, language()));
  }
  faceSet_->setCurrentIndex(std::clamp(settings_.CardFaceSet, 0, kFaceSetCount - 1));
  connect(faceSet_, &QComboBox::currentIndexChanged, this, &TFormOptions::FaceSetChosen);
  preview_ = new QLabel(page);
  preview_->setObjectName("Image1");
  // Four cards are drawn 63 pixels apart, so the last starts at 189 and ends a card width later,
  // with two pixels to spare.
  preview_->setFixedSize(189 + kCardWidth + 2, kCardHeight + 2);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(MakeDownloadButton(1, QStringLiteral("06A"), page));
  buttons->addWidget(MakeDownloadButton(2, QStringLiteral("06B"), page));
  buttons->addWidget(MakeDownloadButton(8, QStringLiteral("06C"), page));
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(faceSet_);
  layout->addWidget(preview_, 0, Qt::AlignHCenter);
  layout->addLayout(buttons);
  layout->addStretch();
  return page;
}

QWidget* TFormOptions::DecksTab() {
  auto* page = new QWidget;
  page->setObjectName("TabSheet3");
  backSet_ = new QComboBox(page);
  backSet_->setObjectName("ComboBox2");
  for (int set = 0; set < kBackSetCount; ++set) backSet_->addItem(TrAt(WordId::BackSet0, set, language()));
  backSet_->setCurrentIndex(std::clamp(settings_.CardBackSet, 0, kBackSetCount - 1));
  connect(backSet_, &QComboBox::currentIndexChanged, this, &TFormOptions::BackSetChosen);
  auto* group = new QGroupBox(page);
  group->setObjectName("RadioGroup2");
  // Button ids 0..2 are the BackModification entries, and idClicked hands that id to
  // ModificationChosen.
  modificationGroup_ = new QButtonGroup(this);
  auto* groupLayout = new QVBoxLayout(group);
  for (int k = 0; k < 3; ++k) {
    modification_[k] = new QRadioButton(group);
    modificationGroup_->addButton(modification_[k], k);
    groupLayout->addWidget(modification_[k]);
  }
  connect(modificationGroup_, &QButtonGroup::idClicked, this, &TFormOptions::ModificationChosen);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(backSet_);
  layout->addWidget(group);
  layout->addWidget(MakeDownloadButton(2, QStringLiteral("06B"), page), 0, Qt::AlignLeft);
  layout->addStretch();
  return page;
}

QWidget* TFormOptions::GameTab() {
  auto* page = new QWidget;
  page->setObjectName("TabSheet4");
  auto* group = new QGroupBox(page);
  group->setObjectName("GroupBox2");
  auto* hint = MakeCheck(QString(), settings_.HintOption, group, [this] { Run(hooks_.redraw); });
  hint->setObjectName("CheckBox5");
  // Kept in our own options file: "Vesk.ini" has no line for it.
  auto* strong = new QCheckBox(group);
  strong->setObjectName("CheckBoxStrong");
  // This box is not tied to settings_; it shows the separate options file as read when the tab is
  // built.
  strong->setChecked(LoadExtraOptions(paths_).strongComputer);
  connect(strong, &QCheckBox::toggled, this, [this](bool on) {
    // The file is reloaded before the change, so the lines it already holds are written back with
    // it.
    ExtraOptions extra = LoadExtraOptions(paths_);
    extra.strongComputer = on;
    SaveExtraOptions(paths_, extra);
  });
  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->addWidget(hint);
  groupLayout->addWidget(strong);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(group);
  layout->addStretch();
  return page;
}

QWidget* TFormOptions::FontsTab() {
  auto* page = new QWidget;
  page->setObjectName("TabSheet5");
  fontRole_ = new QComboBox(page);
  fontRole_->setObjectName("ComboBoxFont");
  for (int k = 0; k < 4; ++k) fontRole_->addItem(QString());
  fontName_ = new QFontComboBox(page);
  fontName_->setObjectName("FontComboBox1");
  fontScale_ = new QSpinBox(page);
  fontScale_->setObjectName("SpinEdit1");
  // The scale is a percentage between 50 and 150.
  fontScale_->setRange(50, 150);
  auto* scaleLabel = new QLabel(page);
  scaleLabel->setObjectName("Label2");
  auto* standard = new QPushButton(page);
  standard->setObjectName("Button2");
  auto* warning = new QLabel(page);
  warning->setObjectName("Label1");
  warning->setWordWrap(true);
  connect(fontRole_, &QComboBox::currentIndexChanged, this, &TFormOptions::FontRoleChosen);
  connect(fontName_, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
    // loading_ keeps these handlers from writing while the constructor or FontRoleChosen fills the
    // controls.
    if (loading_) return;
    FontName(settings_, fontRole_->currentIndex()) = font.family().toStdString();
    Run(hooks_.fonts);
  });
  connect(fontScale_, &QSpinBox::valueChanged, this, [this](int value) {
    if (loading_) return;
    FontScale(settings_, fontRole_->currentIndex()) = value;
    Run(hooks_.fonts);
  });
  connect(standard, &QPushButton::clicked, this, [this] {
    // A default Settings supplies the default family names, and every scale is reset to 100.
    // FontName takes a non-const reference, but here it only reads the defaults.
    const Settings defaults;
    for (int role = 0; role < 4; ++role) {
      FontName(settings_, role) = FontName(const_cast<Settings&>(defaults), role);
      FontScale(settings_, role) = 100;
    }
    // Re-shows the current role so the controls match the reset values, without writing back.
    FontRoleChosen(fontRole_->currentIndex());
    Run(hooks_.fonts);
  });
  auto* layout = new QGridLayout(page);
  layout->addWidget(fontRole_, 0, 0, 1, 2);
  layout->addWidget(fontName_, 1, 0, 1, 2);
  layout->addWidget(scaleLabel, 2, 0);
  layout->addWidget(fontScale_, 2, 1);
  layout->addWidget(standard, 3, 0, 1, 2, Qt::AlignLeft);
  layout->addWidget(warning, 4, 0, 1, 2);
  layout->setRowStretch(5, 1);
  return page;
}

void TFormOptions::FontRoleChosen(int role) {
  // The previous loading_ is restored rather than cleared, so a call from the constructor leaves
  // it set until construction ends.
  const bool was = loading_;
  loading_ = true;
  fontName_->setCurrentFont(QFont(QString::fromStdString(FontName(settings_, role))));
  fontScale_->setValue(FontScale(settings_, role));
  loading_ = was;
}

QWidget* TFormOptions::BackgroundTab() {
  auto* page = new QWidget;
  page->setObjectName("TabSheet6");
  auto* group = new QGroupBox(page);
  group->setObjectName("GroupBoxBG");
  bgKind_ = new QComboBox(group);
  bgKind_->setObjectName("ComboBoxBG1");
  for (int k = 0; k < kBackgroundKinds; ++k) bgKind_->addItem(TrAt(WordId::BackgroundKind1, k, language()));
  // Kind is stored from 1 and shown from 0, so a stored kind 1 is index 0; colour is stored from
  // 0.
  bgKind_->setCurrentIndex(std::clamp(settings_.BackgroundKind - 1, 0, kBackgroundKinds - 1));
  bgColour_ = new QComboBox(group);
  bgColour_->setObjectName("ComboBoxBG2");
  for (int k = 0; k < kBackgroundColours; ++k) bgColour_->addItem(TrAt(WordId::BackgroundColour0, k, language()));
  bgColour_->setCurrentIndex(std::clamp(settings_.BackgroundColour, 0, kBackgroundColours - 1));
  connect(bgKind_, &QComboBox::currentIndexChanged, this, &TFormOptions::BackgroundChosen);
  connect(bgColour_, &QComboBox::currentIndexChanged, this, &TFormOptions::BackgroundChosen);
  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->addWidget(bgKind_);
  groupLayout->addWidget(bgColour_);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(group);
  layout->addWidget(MakeDownloadButton(3, QStringLiteral("BackG"), page), 0, Qt::AlignLeft);
  layout->addStretch();
  return page;
}

QWidget* TFormOptions::SaveGamesTab() {
  auto* page = new QWidget;
  page->setObjectName("TabSheet7");
  auto* group = new QGroupBox(page);
  group->setObjectName("GroupBoxSG");
  // Checking the box writes SaveGif, then enables or disables the area and delay controls with it.
  saveGif_ = MakeCheck(QString(), settings_.SaveGif, group, [this] { SyncSaveGif(); });
  saveGif_->setObjectName("CheckBoxSG1");
  gifArea_ = new QComboBox(group);
  gifArea_->setObjectName("ComboBoxSG1");
  gifArea_->addItem(QString());
  gifArea_->addItem(QString());
  // GifArea is 1 or 2. Any other stored value shows the first entry, and a choice writes index +
  // 1.
  gifArea_->setCurrentIndex(settings_.GifArea == 2 ? 1 : 0);
  connect(gifArea_, &QComboBox::currentIndexChanged, this, [this](int k) { settings_.GifArea = k + 1; });
  auto* delayLabel = new QLabel(group);
  delayLabel->setObjectName("LabelSG1");
  gifDelay_ = new QSpinBox(group);
  gifDelay_->setObjectName("SpinEditSG1");
  gifDelay_->setRange(10, 5000);
  // A stored delay outside 10..5000 is shown clamped; the setting changes only when the box value
  // changes.
  gifDelay_->setValue(std::clamp(settings_.GifDelay, 10, 5000));
  connect(gifDelay_, &QSpinBox::valueChanged, this, [this](int v) { settings_.GifDelay = v; });
  auto* groupLayout = new QGridLayout(group);
  groupLayout->addWidget(saveGif_, 0, 0, 1, 2);
  groupLayout->addWidget(gifArea_, 1, 0, 1, 2);
  groupLayout->addWidget(delayLabel, 2, 0);
  groupLayout->addWidget(gifDelay_, 2, 1);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(group);
  layout->addStretch();
  return page;
}

QWidget* TFormOptions::PacksTab() {
  auto* page = new QWidget;
  page->setObjectName("TabSheet8");
  auto* layout = new QGridLayout(page);
  // Nine packs in two columns: entry k goes to row k / 2 and column k % 2, filling rows 0..4, so
  // the radio group goes to row 5. downloads_ is indexed by pack number.
  const int order[9] = {1, 2, 8, 3, 4, 5, 6, 7, 9};
  for (int k = 0; k < 9; ++k) {
    const int pack = order[k];
    downloads_[pack] = MakeDownloadButton(pack, Ascii(DownloadFileName(pack)), page);
    layout->addWidget(downloads_[pack], k / 2, k % 2);
  }
  auto* group = new QGroupBox(page);
  group->setObjectName("RGRadio");
  auto* radios = new QButtonGroup(this);
  auto* groupLayout = new QHBoxLayout(group);
  for (int k = 0; k < 2; ++k) {
    radioSource_[k] = new QRadioButton(group);
    radios->addButton(radioSource_[k], k);
    groupLayout->addWidget(radioSource_[k]);
  }
  // RadioServerFirst selects the first button, otherwise the second.
  radioSource_[settings_.RadioServerFirst ? 0 : 1]->setChecked(true);
  connect(radios, &QButtonGroup::idClicked, this, [this](int k) {
    settings_.RadioServerFirst = k == 0;
    Run(hooks_.radioList);
    Run(hooks_.redraw);
  });
  layout->addWidget(group, 5, 0, 1, 2);
  layout->setRowStretch(6, 1);
  return page;
}

QWidget* TFormOptions::DesignTab() {
  auto* page = new QWidget;
  page->setObjectName("TabSheet9");
  // Lists are made on the page and later moved into their group boxes.
  auto makeList = [page](const char* name) {
    auto* list = new QComboBox(page);
    list->setObjectName(name);
    return list;
  };
  designMenu_ = makeList("ComboBoxD1");
  designTable_ = makeList("ComboBoxD2");
  designDialog_ = makeList("ComboBoxD3");
  for (QComboBox* list : {designMenu_, designTable_}) {
    list->addItem(QString());
    list->addItem(QString());
  }
  for (int k = 0; k < 4; ++k) designDialog_->addItem(QString());
  designMenu_->setCurrentIndex(settings_.MenuDesign == 1 ? 1 : 0);
  designTable_->setCurrentIndex(settings_.TableDesign == 1 ? 1 : 0);
  // EntryOfDialogDesign turns the stored style and dark flag into the list entry.
  designDialog_->setCurrentIndex(EntryOfDialogDesign({settings_.DialogStyle, settings_.DialogDark}));
  connect(designMenu_, &QComboBox::currentIndexChanged, this, &TFormOptions::MenuDesignChosen);
  connect(designTable_, &QComboBox::currentIndexChanged, this, &TFormOptions::TableDesignChosen);
  connect(designDialog_, &QComboBox::currentIndexChanged, this, &TFormOptions::DialogDesignChosen);
  auto* salute = new QGroupBox(page);
  salute->setObjectName("GroupBoxD4");
  // The touch boxes change only how the header looks, so their follow-up is a header layout.
  touchButtons_ = MakeCheck(QString(), settings_.TouchButtons, salute, [this] { LayoutHeader(); });
  touchButtons_->setObjectName("CheckBoxD1");
  touchCards_ = MakeCheck(QString(), settings_.TouchCards, salute, [this] { LayoutHeader(); });
  touchCards_->setObjectName("CheckBoxD2");
  auto* saluteLayout = new QHBoxLayout(salute);
  saluteLayout->addWidget(touchButtons_);
  saluteLayout->addWidget(touchCards_);
  auto* layout = new QGridLayout(page);
  int row = 0;
  for (auto [list, name] : {std::pair{designMenu_, "GroupBoxD1"}, std::pair{designTable_, "GroupBoxD2"},
                            std::pair{designDialog_, "GroupBoxD3"}}) {
    auto* group = new QGroupBox(page);
    group->setObjectName(name);
    auto* groupLayout = new QVBoxLayout(group);
    list->setParent(group);
    groupLayout->addWidget(list);
    layout->addWidget(group, row++, 0);
  }
  layout->addWidget(salute, row++, 0);
  layout->addWidget(MakeDownloadButton(9, QStringLiteral("Graph"), page), row++, 0, Qt::AlignLeft);
  layout->setRowStretch(row, 1);
  return page;
}

void TFormOptions::Relabel() {
  const int lang = language();
  setWindowTitle(Tr(WordId::Options, lang));
  // The first seven tabs take consecutive words starting at OptTabGeneral; tab 7 has a fixed
  // caption and tab 8 its own word.
  for (int k = 0; k < tabs_->count() - 2; ++k) tabs_->setTabText(k, TrAt(WordId::OptTabGeneral, k, lang));
  tabs_->setTabText(7, QStringLiteral("DLL"));
  tabs_->setTabText(8, Tr(WordId::OptTabDesign, lang));
  for (int k = 0; k < windowSize_->count(); ++k) windowSize_->setItemText(k, TrAt(WordId::OptSmallWindow, k, lang));
  for (int k = 0; k < faceSet_->count(); ++k) faceSet_->setItemText(k, TrAt(WordId::FaceSet0, k, lang));
  for (int k = 0; k < backSet_->count(); ++k) backSet_->setItemText(k, TrAt(WordId::BackSet0, k, lang));
  for (int k = 0; k < bgKind_->count(); ++k) bgKind_->setItemText(k, TrAt(WordId::BackgroundKind1, k, lang));
  for (int k = 0; k < bgColour_->count(); ++k) bgColour_->setItemText(k, TrAt(WordId::BackgroundColour0, k, lang));
  // The name is looked up as a button, then a group box, then a label, and the first match gets
  // the text, so these object names must be unique across the dialog.
  auto set = [this](const char* name, WordId word, int lang2) {
    if (auto* w = findChild<QAbstractButton*>(QLatin1String(name)))
      w->setText(Tr(word, lang2));
    else if (auto* g = findChild<QGroupBox*>(QLatin1String(name)))
      g->setTitle(Tr(word, lang2));
    else if (auto* l = findChild<QLabel*>(QLatin1String(name)))
      l->setText(Tr(word, lang2));
  };
  set("CheckBoxNet", WordId::OptMultiplayer, lang);
  set("GroupBox1", WordId::OptMultimedia, lang);
  set("CheckBox1", WordId::OptSound, lang);
  set("CheckBox2", WordId::OptMusic, lang);
  set("CheckBox3", WordId::OptGifAnimation, lang);
  set("CheckBox4", WordId::OptFlyCards, lang);
  set("CheckBoxCur", WordId::OptRedCursor, lang);
  set("CheckBoxBut", WordId::OptNewButtons, lang);
  set("Button4", WordId::OptPassport, lang);
  set("RadioGroup2", WordId::OptModification, lang);
  set("GroupBox2", WordId::OptMinor, lang);
  set("CheckBox5", WordId::OptHintCards, lang);
  set("CheckBoxStrong", WordId::OptStrongComputer, lang);
  set("Label2", WordId::OptScale, lang);
  set("Button2", WordId::OptDefault, lang);
  set("GroupBoxBG", WordId::OptBackground, lang);
  set("GroupBoxSG", WordId::OptSaveGames, lang);
  set("CheckBoxSG1", WordId::OptSaveGifs, lang);
  set("LabelSG1", WordId::OptGifDelay, lang);
  set("RGRadio", WordId::OptRadioList, lang);
  set("GroupBoxD1", WordId::OptMenuDesign, lang);
  set("GroupBoxD2", WordId::OptTableDesign, lang);
  set("GroupBoxD3", WordId::OptDialogDesign, lang);
  set("GroupBoxD4", WordId::OptSalute, lang);
  set("CheckBoxD1", WordId::OptSaluteButtons, lang);
  set("CheckBoxD2", WordId::OptSaluteCards, lang);
  if (auto* ok = findChild<QPushButton*>(QStringLiteral("Button1"))) ok->setText(Tr(WordId::Ok, lang));
  if (auto* speed = findChild<QPushButton*>(QStringLiteral("Button3"))) {
    speed->setText(Tr(WordId::Speed, lang) + QLatin1Char('=') + QString::number(settings_.FlightSpeed));
  }
  if (auto* warning = findChild<QLabel*>(QStringLiteral("Label1"))) {
    warning->setText(Tr(WordId::OptAttention, lang) + QStringLiteral("\n") + Tr(WordId::OptFontWarning, lang));
  }
  for (int k = 0; k < 3; ++k) modification_[k]->setText(TrAt(WordId::OptChangeDecks, k, lang));
  for (int k = 0; k < 2; ++k) radioSource_[k]->setText(TrAt(WordId::OptFromServer, k, lang));
  for (int k = 0; k < 2; ++k) gifArea_->setItemText(k, TrAt(WordId::OptGifMainWindow, k, lang));
  for (int k = 0; k < 4; ++k) {
    // Roles 0 and 1 take two consecutive words; roles 2 and 3 are the special-font word followed
    // by 1 and 2.
    fontRole_->setItemText(k, k < 2 ? TrAt(WordId::OptLargeFont, k, lang)
                                    : Tr(WordId::OptSpecialFont, lang) + QStringLiteral(" %1").arg(k - 1));
  }
  for (QComboBox* list : {designMenu_, designTable_}) {
    for (int k = 0; k < 2; ++k) list->setItemText(k, TrAt(WordId::OptCustomizable, k, lang));
  }
  for (int k = 0; k < 4; ++k) designDialog_->setItemText(k, TrAt(WordId::OptGrayAristocratic, k, lang));
  // Tooltips are rebuilt from downloadPacks_, which stays index-aligned with allDownloads_.
  for (int k = 0; k < allDownloads_.size(); ++k) {
    allDownloads_[k]->setToolTip(Tr(WordId::OptDownload, lang) + QLatin1Char(' ') +
                                 Ascii(DownloadFileName(downloadPacks_[k])));
  }
  const QImage flag = ResourceContainer::BuiltIn()->Picture(LanguageOf(lang).flag);
  if (!flag.isNull()) flag_->setPixmap(QPixmap::fromImage(flag));
  // The tooltip is cleared; WindowSizeChosen sets it again on the next choice.
  windowSize_->setToolTip(QString());
  // Every tab caption stays in view: the window is as wide as the tab row needs.
  tabs_->setMinimumWidth(tabs_->tabBar()->sizeHint().width() + 8);
}

void TFormOptions::keyPressEvent(QKeyEvent* event) {
  // F1 opens help only when a help hook is set; otherwise F1 and every other key get the dialog's
  // normal handling.
  if (event->key() == Qt::Key_F1 && hooks_.help) {
    hooks_.help();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TFormOptions::RefreshPackButtons() {
  for (int k = 0; k < allDownloads_.size(); ++k) {
    // A button is enabled only while its pack file is absent, so a pack already present is not
    // offered again.
    allDownloads_[k]->setEnabled(!PackPresent(paths_, DownloadFileName(downloadPacks_[k])));
  }
  // Without the graphics pack there is no touch effect: its boxes show unchecked, and the
  // settings keep the player's choice for when the pack comes.
  const bool graphics = PackPresent(paths_, kPackGraphics);
  // The blockers keep these setChecked calls from reaching MakeCheck's handler, which would write
  // the unchecked state into settings_ and relayout the header.
  const QSignalBlocker quietButtons(touchButtons_);
  const QSignalBlocker quietCards(touchCards_);
  touchButtons_->setEnabled(graphics);
  touchCards_->setEnabled(graphics);
  touchButtons_->setChecked(graphics && settings_.TouchButtons);
  touchCards_->setChecked(graphics && settings_.TouchCards);
}

void TFormOptions::FaceSetChosen(int set) {
  settings_.CardFaceSet = set;
  // The hook may change the face or back set, so both lists are re-selected from the settings
  // afterwards without firing their handlers again.
  Run(hooks_.reloadPictures);
  // A missing pack brings the faces back to the built-in set.
  SelectQuietly(faceSet_, std::clamp(settings_.CardFaceSet, 0, kFaceSetCount - 1));
  SelectQuietly(backSet_, std::clamp(settings_.CardBackSet, 0, kBackSetCount - 1));
  ShowModification();
  UpdatePreview();
}

void TFormOptions::ShowModification() {
  // Back sets 8..11 count as Random; any other set shows Always one or To change decks by
  // FixedCardBack. Example: back set 9 gives entry 2, and back set 3 with FixedCardBack true gives
  // entry 1. FixedCardBack is then written from the entry ModificationFor settles on, so set 9
  // leaves it false.
  const int current = settings_.CardBackSet >= 8 && settings_.CardBackSet <= 11 ? 2 : (settings_.FixedCardBack ? 1 : 0);
  const BackModification m = ModificationFor(settings_.CardBackSet, current);
  for (int k = 0; k < 3; ++k) modification_[k]->setEnabled(m.enabled[k]);
  modification_[m.selected]->setChecked(true);
  settings_.FixedCardBack = FixedBackOf(m.selected);
}

void TFormOptions::BackSetChosen(int set) {
  settings_.CardBackSet = set;
  // The modification is settled before the hook, so pictures reload with a FixedCardBack that fits
  // the new set. It is settled again after, because the hook may have changed the set.
  ShowModification();
  Run(hooks_.reloadPictures);
  SelectQuietly(backSet_, std::clamp(settings_.CardBackSet, 0, kBackSetCount - 1));
  ShowModification();
}

void TFormOptions::ModificationChosen(int entry) {
  // Entry 1 stores a fixed back; entries 0 and 2 store false.
  settings_.FixedCardBack = FixedBackOf(entry);
  Run(hooks_.reloadPictures);
}

void TFormOptions::WindowSizeChosen(int index) {
  // Entries are shown from 0 and stored from 1.
  settings_.WindowSize = index + 1;
  // One tooltip text per entry; the second entry has none.
  static constexpr const char* kSizes[5] = {"760 x 500", "", "990 x 650", "1290 x 850", "1520 x 1000"};
  windowSize_->setToolTip(index >= 0 && index < 5 ? QLatin1String(kSizes[index]) : QLatin1String());
  // GIF saving is offered only for window size 1, so any other size switches it off here and
  // SyncSaveGif greys the box.
  if (settings_.WindowSize != 1) settings_.SaveGif = false;
  Run(hooks_.windowSize);
  // After the hook, the face, back and modification controls and the preview are brought in line
  // with whatever the settings now hold.
  SelectQuietly(faceSet_, std::clamp(settings_.CardFaceSet, 0, kFaceSetCount - 1));
  SelectQuietly(backSet_, std::clamp(settings_.CardBackSet, 0, kBackSetCount - 1));
  ShowModification();
  SyncSaveGif();
  UpdatePreview();
}

void TFormOptions::SyncSaveGif() {
  // Signals are blocked so setting the box does not run MakeCheck's handler and call back in here.
  const bool was = saveGif_->blockSignals(true);
  saveGif_->setChecked(settings_.SaveGif);
  saveGif_->blockSignals(was);
  saveGif_->setEnabled(settings_.WindowSize == 1);
  // The area and delay controls follow SaveGif, not whether the box itself is enabled.
  gifArea_->setEnabled(settings_.SaveGif);
  gifDelay_->setEnabled(settings_.SaveGif);
}

void TFormOptions::BackgroundChosen() {
  // Both lists share this handler, so it reads both current indexes.
  settings_.BackgroundKind = bgKind_->currentIndex() + 1;
  settings_.BackgroundColour = bgColour_->currentIndex();
  if (settings_.MenuDesign == 1) return;  // the menu design keeps its own background
  Run(hooks_.reloadPictures);
  SelectQuietly(bgKind_, std::clamp(settings_.BackgroundKind - 1, 0, kBackgroundKinds - 1));
  SelectQuietly(bgColour_, std::clamp(settings_.BackgroundColour, 0, kBackgroundColours - 1));
}

void TFormOptions::SyncBackgroundLists() {
  // The lists are disabled only when both the menu and the table use design 1.
  const bool both = settings_.MenuDesign == 1 && settings_.TableDesign == 1;
  bgKind_->setEnabled(!both);
  bgColour_->setEnabled(!both);
}

void TFormOptions::MenuDesignChosen(int entry) {
  settings_.MenuDesign = entry;
  Run(hooks_.reloadPictures);
  // Re-selected from the settings after the hook, which may have changed MenuDesign.
  SelectQuietly(designMenu_, settings_.MenuDesign == 1 ? 1 : 0);
  SyncBackgroundLists();
}

bool TFormOptions::GraphicsPackHasDesign() {
  // The pack counts as holding the designs only if it is found and has the picture "GIcon48Opt".
  const auto pack = FindPack(paths_, kPackGraphics);
  return pack && !pack->Picture("GIcon48Opt").isNull();
}

void TFormOptions::FallBackToPlainDesign() {
  // All four design settings go back to plain. Dialog style 2 without dark is list entry 0, so the
  // three lists are reset to 0 quietly to match.
  settings_.DialogDark = false;
  settings_.DialogStyle = 2;
  settings_.MenuDesign = 0;
  settings_.TableDesign = 0;
  SelectQuietly(designMenu_, 0);
  SelectQuietly(designTable_, 0);
  SelectQuietly(designDialog_, 0);
  const QString missing =
      QString::fromStdString(MissingPackMessage(Text(WordId::CantFindFile, language()), kPackGraphics));
  // notice is preferred over message; with neither hook set, nothing is shown.
  if (hooks_.notice) {
    hooks_.notice(missing);
  } else if (hooks_.message) {
    hooks_.message(missing);
  }
  Run(hooks_.reloadPictures);
  SyncBackgroundLists();
}

void TFormOptions::TableDesignChosen(int entry) {
  settings_.TableDesign = entry;
  // The pack is checked for every table entry, 0 included.
  if (!GraphicsPackHasDesign())
    FallBackToPlainDesign();
  else
    Run(hooks_.redraw);
  SyncBackgroundLists();
}

void TFormOptions::DialogDesignChosen(int entry) {
  const DialogDesign design = DialogDesignOfEntry(entry);
  settings_.DialogStyle = design.style;
  settings_.DialogDark = design.dark;
  // Only entries 1..3 need the pack. The header is laid out afterwards, so it uses whatever design
  // stands, fallback included.
  if (DesignNeedsGraphicsPack(entry) && !GraphicsPackHasDesign()) FallBackToPlainDesign();
  LayoutHeader();
}

void TFormOptions::LayoutHeader() {
  // Starts from the shared look, so fields not set here carry over.
  WindowLook look = SharedWindowLook();
  look.style = settings_.DialogStyle;
  look.dark = settings_.DialogDark;
  look.animations = settings_.GifAnimation;
  look.paths = paths_;
  look.touchButtons = settings_.TouchButtons;
  look.touchCards = settings_.TouchCards;
  // The windows opened from now on take the new design too.
  ShareWindowLook(look);
  header_->Apply(look, Tr(WordId::Options, language()), language());
}

void TFormOptions::ShowAnimation() {
  // The animation plays while animations are on; otherwise its frame 35 stands still.
  QLabel* shown = AnimatedPicture("GOpt", settings_.GifAnimation, 35, this);
  // The first call, from the constructor, adds the label; later calls swap the new label in at the
  // same place in side_.
  if (animation_) {
    // The layout hands back the old item, which is ours to free.
    delete side_->replaceWidget(animation_, shown);
    delete animation_;
  } else {
    side_->addWidget(shown, 0, Qt::AlignHCenter);
  }
  animation_ = shown;
  animation_->setObjectName("RxGIFAn1");
}

void TFormOptions::UpdatePreview() {
  // Jack of hearts, queen of diamonds, king of clubs, ace of spades of the chosen set.
  QImage shown(189 + kCardWidth + 2, kCardHeight + 2, QImage::Format_ARGB32);
  shown.fill(Qt::transparent);
  QPainter p(&shown);
  const int set = settings_.CardFaceSet;
  const std::string packFile(FacePackFile(set));
  // An empty FacePackFile means the built-in set; FindPack gives nothing when the pack file is
  // missing.
  std::shared_ptr<ResourceContainer> source =
      packFile.empty() ? ResourceContainer::BuiltIn() : FindPack(paths_, packFile);
  const int cards[4][2] = {{6, 1}, {7, 2}, {8, 3}, {9, 4}};
  for (int k = 0; k < 4; ++k) {
    // The faces as the table draws them: a pack's pictures keep their ellipse inverted.
    QImage face;
    // Each card falls back on its own to built-in set 0 when the chosen source gives no face for
    // it.
    if (source) face = FaceForDrawing(*source, set, cards[k][0], cards[k][1], 1);
    if (face.isNull()) face = FaceForDrawing(*ResourceContainer::BuiltIn(), 0, cards[k][0], cards[k][1], 1);
    // Cards are 63 pixels apart, so each overlaps the one before it.
    p.drawImage(63 * k, 0, face);
  }
  preview_->setPixmap(QPixmap::fromImage(shown));
}

}  // namespace corvane
