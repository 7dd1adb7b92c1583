// Hand-made "Vesk.ini" files for the settings tests.
#pragma once

#include <string>

#include "settings/settings.h"

namespace corvane::test {

// Every default, as the program writes it.
inline const std::string kDefaultFile =
    "<# General>\r\n"
    "011110141RL010020011\r\n"
    "<# Cards>\r\n"
    "0\r\n"
    "<# Decks>\r\n"
    "000\r\n"
    "<# Individual>\r\n"
    "1#####\r\n"
    "<# Fonts>\r\n"
    "Comic Sans MS\r\n"
    "Comic Sans MS\r\n"
    "FixedSys\r\n"
    "Courier New\r\n"
    "100\r\n"
    "100\r\n"
    "100\r\n"
    "100\r\n"
    "<# IP & Port>\r\n"
    "127.0.0.1\r\n"
    "25666\r\n"
    "<# Background>\r\n"
    "020\r\n"
    "<# Name Of Player>\r\n"
    "Mr.X\r\n"
    "<# World Top Ten>\r\n"
    "http://127.0.0.1:25680/service/records\r\n"
    "Incognito\r\n"
    "1-001\r\n"
    "Moscow\r\n"
    "M\r\n"
    "http://127.0.0.1:25680/service/statistics\r\n"
    "<# Save Games as GIF>\r\n"
    "\xEB\r\n"
    "1\r\n"
    "1000\r\n";

// No field at its default: Czech, sound off and music on, Cyrillic name and city.
inline const std::string kCustomFile =
    "<# General>\r\n"
    "730121063R#151131001\r\n"
    "<# Cards>\r\n"
    "31\r\n"
    "<# Decks>\r\n"
    "071\r\n"
    "<# Individual>\r\n"
    "0#####\r\n"
    "<# Fonts>\r\n"
    "DejaVu Sans\r\n"
    "Liberation Serif\r\n"
    "Terminus\r\n"
    "Go Mono\r\n"
    "50\r\n"
    "150\r\n"
    "75\r\n"
    "120\r\n"
    "<# IP & Port>\r\n"
    "192.168.1.20\r\n"
    "31000\r\n"
    "<# Background>\r\n"
    "106\r\n"
    "<# Name Of Player>\r\n"
    "\xC8\xE2\xE0\xED\r\n"
    "<# World Top Ten>\r\n"
    "http://cards.example/records\r\n"
    "Ivan_K\r\n"
    "3-035\r\n"
    "\xD2\xE2\xE5\xF0\xFC\r\n"
    "W\r\n"
    "http://cards.example/stat\r\n"
    "<# Save Games as GIF>\r\n"
    "\xE8\r\n"
    "2\r\n"
    "250\r\n";

// The Settings that kCustomFile stands for, field by field. Saving them must write kCustomFile
// exactly, and loading kCustomFile must give them back, so a change to one needs the same change
// to the other.
inline Settings CustomSettings() {
  Settings s;
  s.Language = 7;
  s.SoundOn = false;
  s.MusicOn = true;
  s.GifAnimation = false;
  s.FlyCards = true;
  s.ClubTableMode = 2;
  s.NetworkGame = true;
  s.OwnCursor = false;
  s.FlightSpeed = 6;
  s.WindowSize = 3;
  s.StartReported = true;
  s.LikeSent = false;
  s.RadioServerFirst = false;
  s.TitleColour = 5;
  s.NewButtons = true;
  s.DialogDark = true;
  s.DialogStyle = 3;
  s.MenuDesign = 1;
  s.TableDesign = 0;
  s.TouchButtons = false;
  s.TouchCards = true;
  s.CardFaceSet = 31;
  s.CardBackSet = 7;
  s.FixedCardBack = true;
  s.HintOption = false;
  // The four fonts and their scales 50, 150, 75 and 120 are the <# Fonts> lines of kCustomFile, in
  // the same order.
  s.FontLarge = "DejaVu Sans";
  s.FontSmall = "Liberation Serif";
  s.FontSpecial1 = "Terminus";
  s.FontSpecial2 = "Go Mono";
  s.ScaleLarge = 50;
  s.ScaleSmall = 150;
  s.ScaleSpecial1 = 75;
  s.ScaleSpecial2 = 120;
  // Address and port are kept as text, just as in the <# IP & Port> lines.
  s.ServerAddress = "192.168.1.20";
  s.ServerPort = "31000";
  s.BackgroundKind = 10;
  s.BackgroundColour = 6;
  // PlayerName and City hold the same raw bytes as the file's name line and city line.
  s.PlayerName = "\xC8\xE2\xE0\xED";
  s.TopTenAddress = "http://cards.example/records";
  s.TopTenName = "Ivan_K";
  s.CountryCode = "3-035";
  s.City = "\xD2\xE2\xE5\xF0\xFC";
  s.Sex = 'W';
  s.StatAddress = "http://cards.example/stat";
  s.SaveGif = true;
  s.GifArea = 2;
  s.GifDelay = 250;
  return s;
}

// The file with its line `number` (from 1) replaced.
inline std::string WithLine(const std::string& file, int number, const std::string& text) {
  // Skips number - 1 CRLF line ends: for "a\r\nb\r\nc" and number 2, start is 3 and end is 4, so
  // "b" is replaced.
  std::size_t start = 0;
  for (int i = 1; i < number; ++i) start = file.find("\r\n", start) + 2;
  const std::size_t end = file.find("\r\n", start);
  // The CRLF after the replaced line is kept because end points at it; the line must exist and end
  // in CRLF.
  return file.substr(0, start) + text + file.substr(end);
}

}  // namespace corvane::test
