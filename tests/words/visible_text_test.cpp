// No window shows a text written into its source: every caption, label, tool tip and drawn
// text comes from the word table, so it follows the language. The scan looks at each call that
// puts a text on screen and refuses a string literal with a letter in it (numbers and
// punctuation such as ": " or "30" are fine).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Calls that put a text where the player sees it.
const std::regex kShowingCall(
    R"(\b(setText|setWindowTitle|drawText|setToolTip|setStatusTip|setWhatsThis|setTitle|setPlaceholderText|)"
    R"(addAction|addMenu|setTabText|addTab|addItem|addItems|setInformativeText|information|warning|critical|)"
    R"(question|QLabel|QPushButton|QCheckBox|QRadioButton|QGroupBox|QAction|QMenu|QMessageBox)\s*[({])");

bool HasLetter(const std::string& literal) {
  for (unsigned char c : literal) {
    if (c >= 0x80) return true;  // any non-ASCII text is a word of some language
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  }
  return false;
}

// The string literals of a piece of code that contain a letter, with escapes kept as written.
std::vector<std::string> WordyLiterals(const std::string& code) {
  std::vector<std::string> found;
  for (size_t i = 0; i < code.size(); ++i) {
    if (code[i] == '\'') {  // skip character literals, '"' among them
      size_t j = i + 1;
      while (j < code.size() && code[j] != '\'') j += code[j] == '\\' ? 2 : 1;
      i = j;
      continue;
    }
    if (code[i] != '"') continue;
    std::string literal;
    size_t j = i + 1;
    while (j < code.size() && code[j] != '"') {
      if (code[j] == '\\' && j + 1 < code.size()) literal += code[j++];
      literal += code[j++];
    }
    if (HasLetter(literal)) found.push_back(literal);
    i = j;
  }
  return found;
}

// Each statement (up to the next ';') that starts with a showing call, for every such call in
// the source. Comments are dropped first so that they may quote texts freely.
std::vector<std::string> ShowingStatements(const std::string& source) {
  std::string code;
  for (size_t i = 0; i < source.size(); ++i) {
    if (source.compare(i, 2, "//") == 0) {
      while (i < source.size() && source[i] != '\n') ++i;
    } else if (source.compare(i, 2, "/*") == 0) {
      const size_t end = source.find("*/", i + 2);
      i = end == std::string::npos ? source.size() : end + 1;
      continue;
    }
    if (i < source.size()) code += source[i];
  }
  std::vector<std::string> statements;
  for (auto it = std::sregex_iterator(code.begin(), code.end(), kShowingCall); it != std::sregex_iterator(); ++it) {
    const size_t start = static_cast<size_t>(it->position());
    const size_t end = code.find(';', start);
    statements.push_back(code.substr(start, end == std::string::npos ? std::string::npos : end - start));
  }
  return statements;
}

std::vector<std::string> Offences(const std::string& source) {
  std::vector<std::string> offences;
  for (const std::string& statement : ShowingStatements(source)) {
    for (const std::string& literal : WordyLiterals(statement)) offences.push_back(literal);
  }
  return offences;
}

struct Case {
  const char* source;
  std::vector<std::string> offences;
};

TEST(VisibleText, TheScanFindsWrittenInTextsAndLetsNumbersAndPunctuationPass) {
  const std::vector<Case> cases = {
      {R"(label->setText("Hello");)", {"Hello"}},
      {R"(setWindowTitle(Tr(WordId::Player, language) + ":  " + name);)", {}},
      {R"(button->setToolTip("30");)", {}},
      {R"(p.drawText(box, Qt::AlignCenter, "Пас");)", {"Пас"}},
      {R"(p.drawText(box, Qt::AlignCenter,
               QString("Score"));)",
       {"Score"}},
      {R"(auto* b = new QPushButton("Ok", this);)", {"Ok"}},
      {R"(QMessageBox::warning(this, title, "The file \"x\" is bad");)", {R"(The file \"x\" is bad)"}},
      {R"(setText(Word(WordId::Ok)); // was setText("Ok");)", {}},
      {R"(/* setText("Old") */ setText(value + '"');)", {}},
      {R"(name = QStringLiteral("Vesk.ini"); setText(name);)", {}},
      {R"(setText(QString("%1 / %2").arg(a).arg(b));)", {}},
      {R"(box.setInformativeText(tr("Really?"));)", {"Really?"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Offences(c.source), c.offences) << c.source;
}

TEST(VisibleText, NoWindowShowsATextWrittenIntoItsSource) {
  const std::filesystem::path root = CORVANE_SOURCE_ROOT;
  int files = 0;
  for (const char* dir : {"table", "session", "records", "net", "online"}) {
    if (!std::filesystem::exists(root / dir)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / dir)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      ++files;
      for (const std::string& literal : Offences(text.str())) {
        ADD_FAILURE() << entry.path().string() << " shows \"" << literal << "\" without the word table";
      }
    }
  }
  EXPECT_GT(files, 3);
}

}  // namespace
