// The player's preferences: one record, filled with these defaults and then from "Vesk.ini".
#pragma once

#include <string>

namespace corvane {

// Where the program's online services answer until the service directory names others: a
// service on this machine.
inline constexpr const char* kDefaultTopTenAddress = "http://127.0.0.1:25680/service/records";
inline constexpr const char* kDefaultStatAddress = "http://127.0.0.1:25680/service/statistics";
inline constexpr const char* kDefaultAccountAddress = "http://127.0.0.1:25680/service/account";

// Texts hold code page 1251 bytes exactly as the file stores them; the window converts them
// for display. Addresses are kept in plain text.
struct Settings {
  int Language = 0;  // 0..9: English, Russian, German, French, Spanish, Chinese, Italian, Czech, Japanese, Korean
  bool SoundOn = true;
  bool MusicOn = true;
  bool GifAnimation = true;
  bool FlyCards = true;
  int ClubTableMode = 1;  // 1 games and score, 2 games and rating
  bool NetworkGame = false;
  bool OwnCursor = true;
  int FlightSpeed = 4;  // 1..6
  int WindowSize = 1;   // 1 small, 2 full screen, 3 medium 1, 4 medium 2, 5 large
  bool StartReported = true;
  bool LikeSent = true;
  bool RadioServerFirst = true;
  int TitleColour = 1;  // 1..7
  bool NewButtons = false;
  bool DialogDark = false;
  int DialogStyle = 2;  // 1..3
  int MenuDesign = 0;   // 0 customizable, 1 purple
  int TableDesign = 0;  // 0 customizable, 1 purple
  bool TouchButtons = true;
  bool TouchCards = true;

  int CardFaceSet = 0;  // 0..47; the face loader falls back to 0 for others
  int CardBackSet = 0;  // 0..12
  bool FixedCardBack = false;
  bool HintOption = true;

  // Font roles "decor", "serif", "fixed" and "conew", and their sizes in percent (50..150).
  std::string FontLarge = "Comic Sans MS";
  std::string FontSmall = "Comic Sans MS";
  std::string FontSpecial1 = "FixedSys";
  std::string FontSpecial2 = "Courier New";
  int ScaleLarge = 100;
  int ScaleSmall = 100;
  int ScaleSpecial1 = 100;
  int ScaleSpecial2 = 100;

  std::string ServerAddress = "127.0.0.1";
  std::string ServerPort = "25666";
  int BackgroundKind = 2;    // 1..10; 0 none
  int BackgroundColour = 0;  // 0..6

  std::string PlayerName = "Mr.X";

  std::string TopTenAddress = kDefaultTopTenAddress;
  std::string TopTenName = "Incognito";  // at most 12 characters
  std::string CountryCode = "1-001";     // region digit, "-", country number
  std::string City = "Moscow";           // at most 15 characters
  char Sex = 'M';                        // 'M' or 'W'
  std::string StatAddress = kDefaultStatAddress;
  std::string AccountAddress = kDefaultAccountAddress;  // never stored in the file

  bool SaveGif = false;
  int GifArea = 1;      // 1 the main window's client area, 2 the screen area under the window
  int GifDelay = 1000;  // milliseconds, 10..5000

  // Decided anew on every start by the service directory; never stored in the file.
  bool TopTenAvailable = true;
  bool ChatAvailable = true;

  bool operator==(const Settings&) const = default;
};

}  // namespace corvane
