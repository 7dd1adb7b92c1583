// Compiles the word table (words.txt) into constant tables, refusing a table that is not
// well formed: every word has exactly ten texts, one per interface language.
//
// A word is a line "@Name" followed by ten text lines in language order (English, Russian,
// German, French, Spanish, Chinese, Italian, Czech, Japanese, Korean). A text line is a
// double-quoted string with the escapes \" \\ \n \r, or "=en": the English text stands in
// that language, or "=none": the word is intentionally empty in that language. An empty quoted
// text is refused, so a missing translation cannot slip through as "". Lines starting with "#"
// and blank lines between words are comments. Several tables may be given; their words form one
// table in the order given, and a name may be declared only once across them.
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kLanguages = 10;

struct Word {
  std::string name;
  std::vector<std::string> texts;  // as C++ string literal bodies
  std::vector<bool> english;       // "=en"
  std::vector<bool> none;          // "=none"
  int line = 0;
};

bool Fail(const std::string& file, int line, const std::string& message) {
  std::cerr << file << ":" << line << ": " << message << "\n";
  return false;
}

// Checks the quoted text and returns it escaped for a C++ literal (already escaped alike).
bool ParseText(const std::string& raw, std::string& body) {
  if (raw.size() < 2 || raw.front() != '"' || raw.back() != '"') return false;
  body.clear();
  for (size_t i = 1; i + 1 < raw.size(); ++i) {
    const char c = raw[i];
    if (c == '\\') {
      if (i + 2 >= raw.size()) return false;
      const char next = raw[++i];
      if (next != '"' && next != '\\' && next != 'n' && next != 'r') return false;
      body += '\\';
      body += next;
    } else if (c == '"') {
      return false;
    } else {
      body += c;
    }
  }
  return true;
}

bool ValidName(const std::string& name) {
  if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])))) return false;
  for (char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

bool Read(const std::string& file, std::vector<Word>& words, std::set<std::string>& names) {
  std::ifstream in(file);
  if (!in) return Fail(file, 0, "cannot read");
  std::string line;
  int number = 0;
  Word* current = nullptr;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const bool inWord = current && static_cast<int>(current->texts.size()) < kLanguages;
    if (!inWord) {
      if (line.empty() || line[0] == '#') continue;
      if (line[0] != '@') return Fail(file, number, "expected a word \"@Name\"");
      const std::string name = line.substr(1);
      if (!ValidName(name)) return Fail(file, number, "bad word name");
      if (!names.insert(name).second) return Fail(file, number, "word declared twice: " + name);
      words.push_back(Word{name, {}, {}, {}, number});
      current = &words.back();
      continue;
    }
    std::string body;
    if (line == "=en") {
      if (current->texts.empty()) return Fail(file, number, "the English text cannot borrow itself");
      current->texts.push_back(current->texts.front());
      current->english.push_back(true);
      current->none.push_back(false);
    } else if (line == "=none") {
      current->texts.emplace_back();
      current->english.push_back(false);
      current->none.push_back(true);
    } else if (ParseText(line, body)) {
      if (body.empty())
        return Fail(file, number,
                    "empty text; write =none if the word is meant to be empty (word " + current->name + ")");
      current->texts.push_back(body);
      current->english.push_back(false);
      current->none.push_back(false);
    } else {
      return Fail(file, number, "expected a quoted text or =en (word " + current->name + ")");
    }
  }
  if (current && static_cast<int>(current->texts.size()) != kLanguages) {
    return Fail(file, current->line, "word " + current->name + " has fewer than ten texts");
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: wordgen words.txt [more.txt ...] out.h out.cpp\n";
    return 2;
  }
  std::vector<Word> words;
  std::set<std::string> names;
  for (int i = 1; i + 2 < argc; ++i) {
    if (!Read(argv[i], words, names)) return 1;
  }
  const char* headerPath = argv[argc - 2];
  const char* sourcePath = argv[argc - 1];

  std::ostringstream header;
  header << "// Generated from words.txt by wordgen. Do not edit.\n#pragma once\n\n#include <cstdint>\n\n"
            "namespace corvane {\n\nenum class WordId : std::uint16_t {\n";
  for (const Word& w : words) header << "  " << w.name << ",\n";
  header << "};\n\ninline constexpr int kWordCount = " << words.size() << ";\n\n}  // namespace corvane\n";

  std::ostringstream source;
  source << "// Generated from words.txt by wordgen. Do not edit.\n#include \"words/word_table.h\"\n\n"
            "namespace corvane::detail {\n\nconst WordTexts kWordTexts[kWordCount] = {\n";
  for (const Word& w : words) {
    source << "    {{";
    for (int l = 0; l < kLanguages; ++l) source << (l ? ", " : "") << "\"" << w.texts[l] << "\"";
    source << "}, {";
    for (int l = 0; l < kLanguages; ++l) source << (l ? ", " : "") << (w.english[l] ? "true" : "false");
    source << "}, {";
    for (int l = 0; l < kLanguages; ++l) source << (l ? ", " : "") << (w.none[l] ? "true" : "false");
    source << "}},\n";
  }
  source << "};\n\n}  // namespace corvane::detail\n";

  std::ofstream(headerPath) << header.str();
  std::ofstream(sourcePath) << source.str();
  return 0;
}
