#include "console/output_unit.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>
#include <vector>

#include "console/carriage_control.hpp"

extern char** environ;

namespace norvante {

namespace {

std::string_view trim(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

bool is_executable_file(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Writes all of `text` to `fd`; false when the reader went away.
bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Runs `spooler` with `job` on its standard input and waits for it.
bool hand_to_spooler(const std::string& spooler, const std::string& job) {
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return false;

  // lp announces each request on its standard output; -s keeps the screen
  // clean.  lpr is silent.
  const bool is_lp = spooler.size() >= 3 && spooler.compare(spooler.size() - 3, 3, "/lp") == 0;
  std::vector<std::string> args = {spooler};
  if (is_lp) args.emplace_back("-s");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], STDIN_FILENO);
  pid_t child = 0;
  const int spawned = ::posix_spawn(&child, spooler.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fds[0]);
  if (spawned != 0) {
    ::close(pipe_fds[1]);
    return false;
  }

  // A spooler that stops reading must not end this program with SIGPIPE.
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, &previous);
  const bool written = write_all(pipe_fds[1], job);
  ::close(pipe_fds[1]);
  ::sigaction(SIGPIPE, &previous, nullptr);

  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return written && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

OutputUnit::~OutputUnit() { close(); }

OutputUnit::Kind OutputUnit::kind_of(std::string_view destination) {
  const std::string_view name = trim(destination);
  if (name == "nul") return Kind::Null;
  if (name == "prn") return Kind::Printer;
  return Kind::File;
}

std::string OutputUnit::find_spooler() {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return {};
  const std::string_view folders(path);
  for (const char* name : {"lpr", "lp"}) {
    std::size_t start = 0;
    while (start <= folders.size()) {
      std::size_t end = folders.find(':', start);
      if (end == std::string_view::npos) end = folders.size();
      // An empty entry of PATH is the current folder.
      std::string folder(folders.substr(start, end - start));
      if (folder.empty()) folder = ".";
      const std::string candidate = folder + "/" + name;
      if (is_executable_file(candidate)) return candidate;
      start = end + 1;
    }
  }
  return {};
}

bool OutputUnit::open(std::string_view destination) {
  const Kind kind = kind_of(destination);
  std::ofstream file;
  std::string spooler;
  if (kind == Kind::File) {
    // Whatever the old unit still buffers reaches its file first, in case
    // both name the same file.
    if (file_.is_open()) file_.flush();
    file.open(std::string(trim(destination)), std::ios::out | std::ios::app);
    if (!file) return false;
  } else if (kind == Kind::Printer) {
    spooler = find_spooler();
    if (spooler.empty()) return false;
  }
  lost_print_job_ = !close();
  kind_ = kind;
  file_ = std::move(file);
  spooler_ = std::move(spooler);
  destination_ = trim(destination);
  return true;
}

bool OutputUnit::close() {
  bool delivered = true;
  if (kind_ == Kind::Printer && !print_job_.empty()) {
    // The last line ends the job; the carriage control puts every other
    // line break before its record.
    print_job_ += '\n';
    delivered = hand_to_spooler(spooler_, print_job_);
  }
  print_job_.clear();
  spooler_.clear();
  destination_.clear();
  if (file_.is_open()) file_.close();
  kind_ = Kind::Closed;
  return delivered;
}

void OutputUnit::write(std::string_view record) {
  if (kind_ == Kind::File) {
    // Flushed record by record, so the file shows the results while the
    // program runs and keeps them if it is ended.
    file_ << record << '\n' << std::flush;
  } else if (kind_ == Kind::Printer) {
    print_job_ += apply_carriage_control(record);
  }
  // The null device takes every record and keeps none.
}

bool OutputUnit::take_lost_print_job() { return std::exchange(lost_print_job_, false); }

}  // namespace norvante
