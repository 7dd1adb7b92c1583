// "Options": the player's editor of the settings. Every control writes its setting at once
// and has the main window apply it at once; there is no cancel.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "engine/game_paths.h"
#include "settings/settings.h"
#include "settings/window_design.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QNetworkAccessManager;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;
class QTabWidget;
class QFontComboBox;

namespace corvane {

class PackDownloader;

// What the main window does for the options window. Each may be left empty.
struct OptionsHooks {
  std::function<void()> reloadPictures;         // faces, backs, background; may reset missing sets
  std::function<void()> windowSize;             // relayout, then pictures for the new size
  std::function<void()> language;               // relabel the main window
  std::function<void()> fonts;                  // button fonts of the main window
  std::function<void()> club;                   // network or local club on the menu
  std::function<void()> redraw;                 // anything else that shows on the main window
  std::function<void()> sound;                  // effects on or off
  std::function<void()> music;                  // the background song on or off
  std::function<void()> radioList;              // the station list source changed
  std::function<void()> passport;               // opens the passport window
  std::function<void()> speed;                  // opens the speed window
  std::function<void()> help;                   // opens the help at the options' topic
  std::function<void(const QString&)> message;  // the main window's message box
  std::function<void(const QString&)> notice;   // the notice window (a missing pack); else message
  std::function<void(const char*)> playEffect;
};

class TFormOptions : public QDialog {
  Q_OBJECT
 public:
  // screen: the size the window-size list must fit in.
  TFormOptions(Settings& settings, GamePaths paths, QSize screen, OptionsHooks hooks, QWidget* parent = nullptr);
  ~TFormOptions() override;

  // The tab shown last; kept for the rest of the run.
  static int RememberedTab() { return rememberedTab_; }
  static void ForgetTab() { rememberedTab_ = 0; }

  QTabWidget* Tabs() const { return tabs_; }
  QComboBox* LanguageList() const { return language_; }
  QComboBox* WindowSizeList() const { return windowSize_; }
  QComboBox* FaceSetList() const { return faceSet_; }
  QComboBox* BackSetList() const { return backSet_; }
  QRadioButton* Modification(int entry) const { return modification_[entry]; }
  QComboBox* BackgroundKindList() const { return bgKind_; }
  QComboBox* BackgroundColourList() const { return bgColour_; }
  QComboBox* DialogDesignList() const { return designDialog_; }
  QComboBox* MenuDesignList() const { return designMenu_; }
  QComboBox* TableDesignList() const { return designTable_; }
  QCheckBox* SaveGifBox() const { return saveGif_; }
  QComboBox* GifAreaList() const { return gifArea_; }
  QSpinBox* GifDelayBox() const { return gifDelay_; }
  QRadioButton* RadioSource(int entry) const { return radioSource_[entry]; }
  // Download buttons by pack number 1..9 on the "DLL" tab, and the copies on the other tabs.
  QPushButton* DownloadButton(int pack) const { return downloads_[pack]; }
  QList<QPushButton*> DownloadButtons() const { return allDownloads_; }
  WindowHeader* Header() const { return header_; }
  // The window's own animation "GOpt" (playing, or its still frame).
  QLabel* Animation() const { return animation_; }
  QLabel* Preview() const { return preview_; }

  // Enables each download button while its pack is missing.
  void RefreshPackButtons();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* GeneralTab();
  QWidget* CardsTab();
  QWidget* DecksTab();
  QWidget* GameTab();
  QWidget* FontsTab();
  QWidget* BackgroundTab();
  QWidget* SaveGamesTab();
  QWidget* PacksTab();
  QWidget* DesignTab();
  QPushButton* MakeDownloadButton(int pack, const QString& caption, QWidget* parent);
  QCheckBox* MakeCheck(const QString& text, bool& setting, QWidget* parent, std::function<void()> apply = {});

  void FaceSetChosen(int set);
  void BackSetChosen(int set);
  void ModificationChosen(int entry);
  void WindowSizeChosen(int index);
  void BackgroundChosen();
  void MenuDesignChosen(int entry);
  void TableDesignChosen(int entry);
  void DialogDesignChosen(int entry);
  void FontRoleChosen(int role);
  void ShowModification();
  void SyncSaveGif();
  void SyncBackgroundLists();
  bool GraphicsPackHasDesign();
  void FallBackToPlainDesign();
  void LayoutHeader();
  void ShowAnimation();
  void UpdatePreview();
  void Relabel();
  void Run(const std::function<void()>& hook) {
    if (hook) hook();
  }

  static int rememberedTab_;
  Settings& settings_;
  GamePaths paths_;
  QSize screen_;
  OptionsHooks hooks_;
  int language() const { return settings_.Language; }

  WindowHeader* header_ = nullptr;
  QLabel* animation_ = nullptr;
  QVBoxLayout* side_ = nullptr;
  QLabel* flag_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QComboBox* language_ = nullptr;
  QComboBox* windowSize_ = nullptr;
  QComboBox* faceSet_ = nullptr;
  QLabel* preview_ = nullptr;
  QComboBox* backSet_ = nullptr;
  QButtonGroup* modificationGroup_ = nullptr;
  QRadioButton* modification_[3] = {};
  QComboBox* fontRole_ = nullptr;
  QFontComboBox* fontName_ = nullptr;
  QSpinBox* fontScale_ = nullptr;
  QComboBox* bgKind_ = nullptr;
  QComboBox* bgColour_ = nullptr;
  QCheckBox* saveGif_ = nullptr;
  QComboBox* gifArea_ = nullptr;
  QSpinBox* gifDelay_ = nullptr;
  QRadioButton* radioSource_[2] = {};
  QComboBox* designMenu_ = nullptr;
  QComboBox* designTable_ = nullptr;
  QComboBox* designDialog_ = nullptr;
  QCheckBox* touchButtons_ = nullptr;
  QCheckBox* touchCards_ = nullptr;
  QPushButton* downloads_[10] = {};
  QList<QPushButton*> allDownloads_;
  QList<int> downloadPacks_;
  std::unique_ptr<QNetworkAccessManager> network_;
  std::unique_ptr<PackDownloader> downloader_;
  bool loading_ = true;  // controls are being set from the settings
};

}  // namespace corvane
