// The file steps of the game under faults: every system call of the file layer failing in
// turn (open, read, write, fsync, rename, close), a full disk, and the process killed right
// before each call. After each, every file is its old or its new content, passes the game's
// own checks, agrees with what the step reported, and the game can start again.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/file_io.h"
#include "engine/fixed_text.h"
#include "engine/rules.h"
#include "records/history_store.h"
#include "session/game_session.h"
#include "settings/settings_file.h"
#include "tests/settings/settings_fixtures.h"
#include "tests/support/file_faults.h"
#include "tests/support/session_play.h"
#include "tests/support/temp_folders.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using test::Fault;
using test::InjectFault;

const std::string kHistoryOne = "History/Vesk_I0001.hst";
constexpr std::time_t kGameTime = 1700000000;

// The fault x file tally printed at the end of the run.
struct Tally {
  std::map<std::string, std::map<std::string, std::pair<int, int>>> cells;  // fault -> file -> (runs, held)
  void Add(const std::string& fault, const std::string& file, bool held) {
    auto& cell = cells[fault][file];
    ++cell.first;
    if (held) ++cell.second;
  }
};
Tally& TheTally() {
  static Tally tally;
  return tally;
}

class PrintTally : public ::testing::Environment {
 public:
  void TearDown() override {
    const std::vector<std::string> files = {"Vesk.clb", "Vesk.net", "Vesk.ini", "history"};
    std::printf("\nfault x file (cases where every file held / cases run):\n%-22s", "fault");
    for (const auto& f : files) std::printf("%14s", f.c_str());
    std::printf("\n");
    for (const auto& [fault, row] : TheTally().cells) {
      std::printf("%-22s", fault.c_str());
      for (const auto& f : files) {
        const auto it = row.find(f);
        if (it == row.end()) {
          std::printf("%14s", "-");
        } else {
          std::printf("%14s", (std::to_string(it->second.second) + "/" + std::to_string(it->second.first)).c_str());
        }
      }
      std::printf("\n");
    }
  }
};
const auto* const kTallyPrinter = ::testing::AddGlobalTestEnvironment(new PrintTally);

std::string TallyFile(const std::string& file) {
  if (file.rfind("History/", 0) == 0) return "history";
  return file;
}

// What a step reported for each of its files: written (true), kept (false), or no claim.
using Reported = std::map<std::string, std::optional<bool>>;
// Installs the fault right before the file step, after any preparation the step needs.
using Arm = std::function<void()>;

struct Scenario {
  const char* name;
  std::vector<std::string> files;  // inside the game folder
  std::function<void(const GamePaths&)> prepare;
  std::function<Reported(const GamePaths&, const Arm&)> run;
};

PlayerRecord Member(const std::string& name, int hands, int score) {
  return PlayerRecord{PadRight(name, kPlayerNameLength), hands ? static_cast<double>(score) / hands : 0, hands, score,
                      "pw   "};
}

void PrepareClubsAndHistory(const GamePaths& paths) {
  PrepareGameFolder(paths);
  UpdateClubFile(paths.InGame(kClubFileName), [](ClubLines& l) { InsertRecord(l, Member("Lena", 40, 12), false); });
  UpdateClubFile(paths.InGame(kNetClubFileName), [](ClubLines& l) { InsertRecord(l, Member("Nik", 50, -9), false); });
  // A good history of five games: a read fault must never cost them.
  for (int n = 1; n <= 5; ++n) {
    WriteHistoryRecords(paths.InGame("History"), {HisStr{"Lena", n, n, 0.5, GameKind::Computer}}, "09:05", "x");
  }
  SaveSettings(paths, Settings{});
}

// Starts the member of slot 1 of the kind's club and plays one hand to its booked result.
void PlayOneHand(GameSession& session, GameKind kind) {
  StartRequest request;
  request.kind = kind;
  request.slot = 1;
  request.record = session.Member(kind, 1);
  if (!request.record) std::abort();
  request.name = request.record->Name;
  request.password = request.record->Password;
  session.Start(request);
  test::PlayHandToBookedResult(session);
}

Reported FinishGame(const GamePaths& paths, const Arm& arm, GameKind kind) {
  GameSession session(paths, 11);
  PlayOneHand(session, kind);
  arm();
  const EndGameOutcome outcome = session.Finish(kGameTime);
  return {{kind == GameKind::Network ? kNetClubFileName : kClubFileName, outcome.club == ClubWrite::Written},
          {kHistoryOne, outcome.historyWritten}};
}

std::vector<Scenario> Scenarios() {
  return {
      {"settings saved",
       {kSettingsFileName},
       [](const GamePaths& paths) { PrepareClubsAndHistory(paths); },
       [](const GamePaths& paths, const Arm& arm) -> Reported {
         arm();
         return {{kSettingsFileName, SaveSettings(paths, test::CustomSettings()).status == SettingsWrite::Written}};
       }},
      {"settings loaded and saved at start-up",
       {kSettingsFileName},
       [](const GamePaths& paths) {
         PrepareClubsAndHistory(paths);
         SaveSettings(paths, test::CustomSettings());
       },
       [](const GamePaths& paths, const Arm& arm) -> Reported {
         arm();
         const LoadedSettings loaded = LoadSettings(paths);
         const SettingsSave saved = SaveLoadedSettings(paths, loaded, loaded.settings);
         return {{kSettingsFileName, saved.status == SettingsWrite::Written}};
       }},
      {"game finished",
       {kClubFileName, kHistoryOne},
       PrepareClubsAndHistory,
       [](const GamePaths& paths, const Arm& arm) { return FinishGame(paths, arm, GameKind::Computer); }},
      {"network game finished",
       {kNetClubFileName, kHistoryOne},
       PrepareClubsAndHistory,
       [](const GamePaths& paths, const Arm& arm) { return FinishGame(paths, arm, GameKind::Network); }},
      {"game abandoned",
       {kClubFileName},
       PrepareClubsAndHistory,
       [](const GamePaths& paths, const Arm& arm) -> Reported {
         GameSession session(paths, 11);
         PlayOneHand(session, GameKind::Computer);
         arm();
         return {{kClubFileName, session.Abandon() == ClubWrite::Written}};
       }},
      {"name changed",
       {kClubFileName},
       PrepareClubsAndHistory,
       [](const GamePaths& paths, const Arm& arm) -> Reported {
         GameSession session(paths, 11);
         PlayOneHand(session, GameKind::Computer);
         arm();
         return {{kClubFileName, session.Rename("Renamed", "abc") == ClubWrite::Written}};
       }},
      {"first start",
       {kClubFileName, kNetClubFileName},
       [](const GamePaths&) {},
       [](const GamePaths& paths, const Arm& arm) -> Reported {
         arm();
         // Ready means both files are there; not ready makes no claim about either.
         if (!PrepareGameFolder(paths)) return {};
         return {{kClubFileName, true}, {kNetClubFileName, true}};
       }},
  };
}

std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> files;
  std::error_code error;
  if (!fs::is_directory(folder, error)) return files;
  for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    const fs::directory_entry& entry = *it;
    if (!entry.is_regular_file(error) || entry.path().filename() == "Vesk.lck") continue;
    const std::string name = entry.path().lexically_relative(folder).string();
    files[name] = ReadWholeFile(entry.path().string()).value_or("<unreadable>");
  }
  return files;
}

// Whether a file of the game folder passes the game's own checks; empty when it does.
std::string CheckOf(const std::string& name, const std::string& bytes) {
  if (name == kClubFileName || name == kNetClubFileName) {
    return CheckClubFile(bytes).state == ClubFileState::Ok ? "" : "club file fails its check";
  }
  if (name == kSettingsFileName) return ParseSettings(bytes).complete ? "" : "settings file incomplete";
  if (name.rfind("History/", 0) == 0) {
    if (name.find(".tmp") != std::string::npos) return "";
    return CheckHistoryFile(bytes).ok ? "" : "history file fails its check";
  }
  return "";
}

class FileFaults : public test::TempRoot {
 protected:
  struct Run {
    std::map<std::string, std::string> after;
    Reported reported;
  };

  GamePaths Fresh(const std::string& name) {
    const fs::path root = root_ / name;
    fs::remove_all(root);
    fs::create_directories(root);
    return GamePaths{(root / "Vesk").string(), root.string()};
  }

  // Every file of the step is its old or new content and agrees with the report; every file
  // in the folder passes its check; nothing was moved aside; the game starts again.
  bool Holds(const Scenario& s, const std::map<std::string, std::string>& before,
             const std::map<std::string, std::string>& expected, const GamePaths& paths, const Reported& reported,
             bool killed, const std::string& fault, const std::string& label) {
    const auto after = Snapshot(paths.gameFolder);
    bool all = true;
    for (const std::string& file : s.files) {
      const auto now = after.find(file);
      const auto old = before.find(file);
      const auto fresh = expected.find(file);
      const bool isOld =
          (now == after.end()) == (old == before.end()) && (now == after.end() || now->second == old->second);
      const bool isNew = now != after.end() && fresh != expected.end() && now->second == fresh->second;
      bool held = isOld || isNew;
      EXPECT_TRUE(held) << label << ": " << file << " is neither its old nor its new content";
      const auto claim = reported.find(file);
      if (!killed && claim != reported.end() && claim->second) {
        const bool agrees = *claim->second ? isNew : isOld;
        EXPECT_TRUE(agrees) << label << ": " << file << " reported " << (*claim->second ? "written" : "kept")
                            << " but is not";
        held = held && agrees;
      }
      all = all && held;
      TheTally().Add(fault, TallyFile(file), held);
    }
    for (const auto& [name, bytes] : after) {
      const std::string problem = CheckOf(name, bytes);
      EXPECT_EQ(problem, "") << label << ": " << name;
      EXPECT_EQ(name.find(".bad"), std::string::npos) << label << ": a good file was moved aside: " << name;
      // Only a killed writer may leave its temporary behind.
      if (!killed) {
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << label << ": temporary left: " << name;
      }
      all = all && problem.empty() && name.find(".bad") == std::string::npos;
    }
    if (killed) {
      // The next start clears what the killed writer left.
      RemoveLeftTemporaries(paths.gameFolder);
      RemoveLeftTemporaries(paths.InGame("History"));
      for (const auto& [name, bytes] : Snapshot(paths.gameFolder)) {
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << label << ": temporary left after the next start: " << name;
      }
    }
    // A normal start afterwards: the club files are there and pass, the settings are readable.
    EXPECT_TRUE(PrepareGameFolder(paths)) << label;
    for (const char* club : {kClubFileName, kNetClubFileName}) {
      EXPECT_EQ(CheckClubFileOnDisk(paths.InGame(club)).state, ClubFileState::Ok) << label << ": " << club;
    }
    EXPECT_NE(LoadSettings(paths).file, ReadStatus::Failed) << label;
    return all;
  }

  // The old content, the new content and the calls of a run without faults.
  struct Baseline {
    std::map<std::string, std::string> before, expected;
    std::map<FileCall, int> calls;
    int total = 0;
  };
  Baseline Clean(const Scenario& s) {
    Baseline b;
    const GamePaths paths = Fresh("clean");
    s.prepare(paths);
    b.before = Snapshot(paths.gameFolder);
    std::map<FileCall, int>& calls = b.calls;
    int& total = b.total;
    s.run(paths, [&] {
      SetFileCallHook([&calls, &total](FileCall call, const std::string&) {
        ++calls[call];
        ++total;
        return 0;
      });
    });
    SetFileCallHook({});
    b.expected = Snapshot(paths.gameFolder);
    return b;
  }
};

const char* CallName(FileCall call) {
  switch (call) {
    case FileCall::Open: return "open";
    case FileCall::Read: return "read";
    case FileCall::Write: return "write";
    case FileCall::Fsync: return "fsync";
    case FileCall::Rename: return "rename";
    case FileCall::Close: return "close";
  }
  return "?";
}

TEST_F(FileFaults, EveryCallFailingInTurnKeepsOldOrNewAndReportsWhichOne) {
  for (const Scenario& s : Scenarios()) {
    const Baseline base = Clean(s);
    ASSERT_GT(base.total, 0) << s.name;
    for (const auto& [call, count] : base.calls) {
      for (int nth = 1; nth <= count; ++nth) {
        for (const int error : {EIO, ENOSPC}) {
          const std::string label = std::string(s.name) + ", " + CallName(call) + " #" + std::to_string(nth) +
                                    (error == EIO ? " EIO" : " ENOSPC");
          const GamePaths paths = Fresh("case");
          s.prepare(paths);
          std::optional<InjectFault> fault;
          const Reported reported =
              s.run(paths, [&] { fault.emplace(Fault{.call = call, .nth = nth, .error = error}); });
          fault.reset();
          Holds(s, base.before, base.expected, paths, reported, false, std::string(CallName(call)) + " error", label);
        }
      }
    }
  }
}

TEST_F(FileFaults, KilledBeforeEachCallLeavesOldOrNewAndTheGameStarts) {
  for (const Scenario& s : Scenarios()) {
    const Baseline base = Clean(s);
    for (int nth = 1; nth <= base.total; ++nth) {
      const std::string label = std::string(s.name) + ", kill -9 before call #" + std::to_string(nth);
      const GamePaths paths = Fresh("case");
      s.prepare(paths);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        std::optional<InjectFault> fault;
        s.run(paths, [&] { fault.emplace(Fault{.nth = nth, .kill = true}); });
        ::_exit(0);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << label << ": the step ran past its calls";
      Holds(s, base.before, base.expected, paths, {}, true, "kill -9", label);
    }
  }
}

// A full disk: a small tmpfs filled up to a few pages, so the steps fail at different points.
class FullDisk : public FileFaults {
 protected:
  void SetUp() override {
    FileFaults::SetUp();
    mount_ = root_ / "disk";
    fs::create_directories(mount_);
    if (::mount("tmpfs", mount_.c_str(), "tmpfs", 0, "size=1m") != 0) {
      GTEST_SKIP() << "a tmpfs cannot be mounted here (needs root)";
    }
    mounted_ = true;
  }
  void TearDown() override {
    if (mounted_) ::umount2(mount_.c_str(), MNT_DETACH);
    FileFaults::TearDown();
  }
  // Fills the disk leaving about `free` bytes.
  void Fill(std::size_t free) {
    const std::string filler = (mount_ / "filler").string();
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ::close(fd);
    fs::resize_file(filler, fs::file_size(filler) - free);
  }
  fs::path mount_;
  bool mounted_ = false;
};

TEST_F(FullDisk, StepsOnAFullDiskKeepOldOrNewAndReportIt) {
  for (const Scenario& s : Scenarios()) {
    const Baseline base = Clean(s);
    for (const std::size_t free : {0, 4096, 8192, 16384}) {
      const std::string label = std::string(s.name) + ", full disk with " + std::to_string(free) + " bytes free";
      for (const auto& entry : fs::directory_iterator(mount_)) fs::remove_all(entry.path());
      const GamePaths paths{(mount_ / "Vesk").string(), mount_.string()};
      s.prepare(paths);
      Fill(free);
      const Reported reported = s.run(paths, [] {});
      // The space back for the start afterwards.
      fs::remove(mount_ / "filler");
      Holds(s, base.before, base.expected, paths, reported, false, "full disk", label);
    }
  }
}

// Two copies of the game writing one folder at once (as if the folder lock were not there):
// each rewrite uses a temporary of its own, so every file stays whole.
TEST_F(FileFaults, TwoWritersOnOneFolderLeaveEveryFileWhole) {
  // On a tmpfs when one can be mounted: without the wait of fsync the two copies meet far more
  // often than on a disk.
  const fs::path ram = root_ / "ram";
  fs::create_directories(ram);
  const bool mounted = ::mount("tmpfs", ram.c_str(), "tmpfs", 0, "size=64m") == 0;
  const GamePaths paths = mounted ? GamePaths{(ram / "Vesk").string(), ram.string()} : Fresh("shared");
  struct Unmount {
    bool mounted;
    fs::path at;
    ~Unmount() {
      if (mounted) ::umount2(at.c_str(), MNT_DETACH);
    }
  } unmount{mounted, ram};
  PrepareClubsAndHistory(paths);
  const char* env = std::getenv("CORVANE_TWO_COPIES_SECONDS");
  const int seconds = env ? std::atoi(env) : 5;
  std::vector<pid_t> children;
  for (int copy = 0; copy < 2; ++copy) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
      Settings mine = copy == 0 ? Settings{} : test::CustomSettings();
      int n = 0;
      for (; std::chrono::steady_clock::now() < end; ++n) {
        SaveSettings(paths, mine);
        UpdateClubFile(paths.InGame(n % 2 ? kClubFileName : kNetClubFileName), [&](ClubLines& lines) {
          RemoveRecord(lines, 1);
          InsertRecord(lines, Member(copy ? "Copy B" : "Copy A", n + 1, n), false);
        });
        WriteHistoryRecords(paths.InGame("History"), {HisStr{copy ? "B" : "A", 1, n, 0.5, GameKind::Computer}}, "09:05",
                            "x");
      }
      // The rounds made, for the figures printed below.
      std::FILE* rounds = std::fopen((root_ / ("rounds-" + std::to_string(copy))).c_str(), "w");
      if (rounds) {
        std::fprintf(rounds, "%d", n);
        std::fclose(rounds);
      }
      ::_exit(0);
    }
    children.push_back(child);
  }
  // Meanwhile every file read is whole and passes its checks.
  int reads = 0;
  int running = 2;
  while (running > 0) {
    for (const auto& [name, bytes] : Snapshot(paths.gameFolder)) {
      if (name.find(".tmp") != std::string::npos || bytes == "<unreadable>") continue;
      ASSERT_EQ(CheckOf(name, bytes), "") << name << " read while both copies were writing";
      ++reads;
    }
    for (pid_t& child : children) {
      int status = 0;
      if (child > 0 && ::waitpid(child, &status, WNOHANG) == child) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        child = 0;
        --running;
      }
    }
  }
  EXPECT_GT(reads, 0);
  std::printf("two writers, %d s%s: rounds of %s and %s (settings, club, history each), %d file reads checked\n",
              seconds, mounted ? " on a tmpfs" : "", ReadWholeFile((root_ / "rounds-0").string()).value_or("?").c_str(),
              ReadWholeFile((root_ / "rounds-1").string()).value_or("?").c_str(), reads);
  const auto after = Snapshot(paths.gameFolder);
  bool held = true;
  for (const auto& [name, bytes] : after) {
    EXPECT_EQ(CheckOf(name, bytes), "") << name;
    EXPECT_EQ(name.find(".tmp"), std::string::npos) << "temporary left: " << name;
    EXPECT_EQ(name.find(".bad"), std::string::npos) << "a good file was moved aside: " << name;
    held = held && CheckOf(name, bytes).empty() && name.find(".bad") == std::string::npos;
  }
  for (const char* file : {kClubFileName, kNetClubFileName, kSettingsFileName})
    TheTally().Add("two writers", file, held);
  TheTally().Add("two writers", "history", held);
}

}  // namespace
}  // namespace corvane
