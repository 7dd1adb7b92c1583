// The main window tells the player of every file failure, and one game folder serves one
// copy of the game at a time.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QLockFile>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/file_io.h"
#include "net/password_dialog.h"
#include "settings/settings_file.h"
#include "table/main_window.h"
#include "tests/support/file_faults.h"
#include "tests/support/modal.h"
#include "tests/support/temp_folders.h"
#include "words/word_qt.h"

namespace corvane {
namespace {

using test::AnswerNextModal;
using test::Fault;
using test::InjectFault;
using test::Messages;
using test::WaitFor;

// Past the file layer, so that its injected faults do not touch the test's own reads.
std::string Raw(const std::string& path) {
  // Binary mode keeps the bytes exactly as stored, so comparing two reads shows any rewrite of a
  // file, line endings included.
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Snapshots every regular file below the folder as path to contents; the std::map keeps paths
// sorted, so two snapshots compare equal whatever order the walk took. The lock file is left out
// because a test takes the lock after its first snapshot.
std::map<std::string, std::string> Files(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().filename() != "Vesk.lck") {
      files[entry.path().string()] = Raw(entry.path().string());
    }
  }
  return files;
}

// Each test gets a prepared game folder under a temporary root, and at most one main window at a
// time in window_.
class WindowFiles : public test::TempRoot {
 protected:
  void SetUp() override {
    TempRoot::SetUp();
    ASSERT_TRUE(PrepareGameFolder(paths_));
  }
  void TearDown() override {
    // The window is destroyed while its game folder still exists, before TempRoot removes the
    // root.
    window_.reset();
    TempRoot::TearDown();
  }
  // Returns once the window is exposed, without waiting for start-up, so a refused start can be
  // awaited through failed_.
  void Open() {
    TForm1::Setup setup;
    setup.paths = paths_;
    setup.seed = 2026;
    window_ = std::make_unique<TForm1>(std::move(setup));
    QObject::connect(window_.get(), &TForm1::StartupFailed, [this] { failed_ = true; });
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }
  void OpenStarted() {
    Open();
    ASSERT_TRUE(WaitFor([&] { return window_->Started(); }, 20000));
  }
  std::string SettingsPath() const { return paths_.InGame(kSettingsFileName); }

  std::unique_ptr<TForm1> window_;
  bool failed_ = false;
};

TEST_F(WindowFiles, ASecondCopyOnTheFolderIsRefusedInItsLanguageAndWritesNothing) {
  Settings german;
  german.Language = 2;
  ASSERT_TRUE(SaveSettings(paths_, german));
  const auto before = Files(paths_.gameFolder);
  // The test holds the folder's lock itself, as a first running copy would; tryLock(0) returns at
  // once instead of waiting.
  QLockFile firstCopy(QString::fromStdString(paths_.InGame("Vesk.lck")));
  ASSERT_TRUE(firstCopy.tryLock(0));
  Messages messages;
  Open();
  ASSERT_TRUE(WaitFor([&] { return failed_; }, 20000));
  // Exactly one message, in language 2 from the saved settings, with the game folder filled in.
  EXPECT_EQ(messages.texts, QStringList{Tr(WordId::FolderInUse, 2).arg(QString::fromStdString(paths_.gameFolder))});
  EXPECT_FALSE(window_->Started());
  window_->close();
  EXPECT_EQ(Files(paths_.gameFolder), before);
  // Once the first copy has ended, the game starts on the folder.
  firstCopy.unlock();
  // The refused window is destroyed and failed_ cleared, so the second start is judged on its own.
  window_.reset();
  failed_ = false;
  OpenStarted();
  EXPECT_FALSE(failed_);
}

// The program as the first copy: while it runs, a second copy is refused; once it was killed,
// the next copy takes the folder over.
TEST_F(WindowFiles, TheRunningProgramHoldsItsFolderUntilItIsKilled) {
  QProcess first;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // This points the real program at the test's game folder, and the offscreen platform lets it run
  // without a display.
  environment.insert(QStringLiteral("CORVANE_HOME"), QString::fromStdString(paths_.gameFolder));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  first.setProcessEnvironment(environment);
  first.start(QStringLiteral(CORVANE_PROGRAM), QStringList());
  ASSERT_TRUE(first.waitForStarted());
  // Up once it has written its settings at start-up.
  ASSERT_TRUE(WaitFor([&] { return FileExists(SettingsPath()); }, 30000));
  Messages messages;
  Open();
  ASSERT_TRUE(WaitFor([&] { return failed_; }, 20000));
  EXPECT_EQ(messages.texts.size(), 1);
  // Only the first 30 characters of the language-0 template are compared, so text filled in
  // further on need not match.
  EXPECT_TRUE(messages.texts.value(0).startsWith(Tr(WordId::FolderInUse, 0).left(30)));
  // kill() gives the program no chance to release its lock, so the next start must take over a
  // lock left by a dead process.
  first.kill();
  ASSERT_TRUE(first.waitForFinished());
  window_.reset();
  failed_ = false;
  OpenStarted();
  EXPECT_FALSE(failed_);
}

// A first start on a full disk says so and ends; once there is room, the game starts.
TEST_F(WindowFiles, AFirstStartThatCannotWriteItsClubFilesIsToldAndTheNextStartWorks) {
  // With no game folder at all, this is a first start that has to create the club files.
  std::filesystem::remove_all(paths_.gameFolder);
  Messages messages;
  {
    // ENOSPC on every write from now on; the scope ends the fault before the second start.
    InjectFault full({.call = FileCall::Write, .error = ENOSPC, .onwards = true});
    Open();
    ASSERT_TRUE(WaitFor([&] { return failed_; }, 20000));
  }
  // The failed write is told first, then the club file that could not be made.
  EXPECT_EQ(messages.texts,
            (QStringList{QStringLiteral("Error of disk writing!"),
                         QStringLiteral("Can`t find the file \"") +
                             QString::fromStdString(paths_.InGame(kClubFileName)) + QStringLiteral("\"!")}));
  EXPECT_FALSE(FileExists(paths_.InGame(kClubFileName)));
  window_.reset();
  failed_ = false;
  messages.texts.clear();
  OpenStarted();
  EXPECT_TRUE(messages.texts.isEmpty());
  EXPECT_EQ(CheckClubFileOnDisk(paths_.InGame(kClubFileName)).state, ClubFileState::Ok);
  EXPECT_EQ(CheckClubFileOnDisk(paths_.InGame(kNetClubFileName)).state, ClubFileState::Ok);
}

TEST_F(WindowFiles, SettingsThatCannotBeReadAreNotWrittenOverAndLeavingSaysSo) {
  Settings custom;
  custom.PlayerName = "Kept";
  custom.FlightSpeed = 2;
  ASSERT_TRUE(SaveSettings(paths_, custom));
  const std::string kept = Raw(SettingsPath());
  // The fault hits only reads of paths containing the settings file name and stays on for every
  // later read.
  InjectFault unreadable({.call = FileCall::Read, .error = EIO, .onwards = true, .pathPart = kSettingsFileName});
  Messages messages;
  OpenStarted();
  EXPECT_EQ(Raw(SettingsPath()), kept);
  EXPECT_TRUE(messages.texts.isEmpty());  // nothing to tell at start-up: nothing was lost yet
  window_->close();
  EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Can`t save options!")});
  EXPECT_EQ(Raw(SettingsPath()), kept);
}

TEST_F(WindowFiles, SettingsThatCannotBeWrittenAreTold) {
  struct Case {
    const char* name;
    Fault fault;
    QStringList told;
  };
  const QStringList cantSave{QStringLiteral("Can`t save options!")};
  const std::vector<Case> cases = {
      {"the disk is full", {.call = FileCall::Write, .error = ENOSPC, .onwards = true}, cantSave},
      {"the rename fails", {.call = FileCall::Rename, .error = EIO, .onwards = true}, cantSave},
      {"the first try fails, the second works", {.call = FileCall::Fsync, .error = EIO}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenStarted();
    // Taken after start-up, which writes the settings itself, so this is what the close must
    // leave.
    const std::string before = Raw(SettingsPath());
    Messages messages;
    {
      InjectFault fault(c.fault);
      window_->close();
    }
    EXPECT_EQ(messages.texts, c.told);
    EXPECT_EQ(Raw(SettingsPath()), before);  // the same settings, whole either way
    window_.reset();
  }
}

TEST_F(WindowFiles, AReadOnlySettingsFileIsToldOnceAndNeverRewritten) {
  ASSERT_TRUE(SaveSettings(paths_, Settings{}));
  // Read-only for everyone, so the program cannot write the settings back.
  ASSERT_EQ(::chmod(SettingsPath().c_str(), 0444), 0);
  const std::string before = Raw(SettingsPath());
  Messages messages;
  OpenStarted();
  window_->close();
  // One message across start-up and close together: told once, not again when leaving.
  ASSERT_EQ(messages.texts.size(), 1);
  EXPECT_TRUE(messages.texts[0].startsWith(QStringLiteral("The file \"") + QString::fromStdString(SettingsPath())));
  EXPECT_TRUE(messages.texts[0].contains(QStringLiteral("has incorrect attributes!")));
  EXPECT_EQ(Raw(SettingsPath()), before);
  struct stat info {};
  ASSERT_EQ(::stat(SettingsPath().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0444u);
}

// "To change a name" says the name was changed only when the club record was written.
TEST_F(WindowFiles, ChangingTheNameReportsWhatHappenedToTheClubFile) {
  struct Case {
    const char* name;
    std::optional<Fault> fault;
    QString told;
    const char* recordName;
  };
  const std::vector<Case> cases = {
      {"written", std::nullopt,
       QStringLiteral("Your name and/or the password were successfully changed!\nNew name: Zed"), "Zed"},
      {"disk full", Fault{.call = FileCall::Write, .error = ENOSPC, .onwards = true},
       QStringLiteral("Error of disk writing!"), "Dan"},
      {"unreadable", Fault{.call = FileCall::Read, .error = EIO, .onwards = true},
       QStringLiteral("Error of disk writing!"), "Dan"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window_.reset();
    std::filesystem::remove_all(paths_.gameFolder);
    ASSERT_TRUE(PrepareGameFolder(paths_));
    // InsertRecord adds the record the rename should change; Written confirms it reached disk
    // before the window opens.
    ASSERT_EQ(UpdateClubFile(paths_.InGame(kClubFileName),
                             [](ClubLines& lines) {
                               InsertRecord(lines, PlayerRecord{"Dan", 0.25, 3, 7, ""}, false);
                             }),
              ClubWrite::Written);
    OpenStarted();
    // Space leaves the start screen; the password answer is queued before the click that opens the
    // dialog modally.
    QTest::keyClick(window_.get(), Qt::Key_Space);
    AnswerNextModal<TFormPassword>(
        [](TFormPassword* dialog) { QTest::keyClick(dialog->PasswordBox(), Qt::Key_Return); });
    QTest::mouseClick(window_->ClubButton(1), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return window_->CurrentScreen() == Screen::Table; }));

    // Queued before the menu action, since the rename dialog is modal and would block otherwise.
    AnswerNextModal<TFormPassword>([](TFormPassword* dialog) {
      dialog->NameBox()->clear();
      QTest::keyClicks(dialog->NameBox(), QStringLiteral("Zed"));
      QTest::keyClick(dialog->RepeatBox(), Qt::Key_Return);
    });
    Messages messages;
    std::optional<InjectFault> fault;
    // Only the failing cases inject a fault, and only just before the action runs.
    if (c.fault) fault.emplace(*c.fault);
    for (QAction* action : window_->PopupMenu1()->actions()) {
      // The action is found by its language-0 text and triggered directly instead of through the
      // popup.
      if (action->text() == Tr(WordId::ChangeName, 0)) action->trigger();
    }
    // Lifted before the checks, so reading the club file below goes through the file layer
    // unharmed.
    fault.reset();
    QTest::qWait(100);
    EXPECT_EQ(messages.texts, QStringList{c.told});
    const ClubStartup club = CheckClubFileOnDisk(paths_.InGame(kClubFileName));
    ASSERT_EQ(club.state, ClubFileState::Ok);
    // In the failing cases the record still starts with the old name; only its first three
    // characters are compared.
    EXPECT_EQ(ParsePlayerRecord(club.lines[1])->Name.substr(0, 3), c.recordName);
  }
}

}  // namespace
}  // namespace corvane
