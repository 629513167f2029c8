#include "tmux.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

constexpr const char* kSession = "e2e";
// Between Esc and the next key, longer than the program's wait for an Alt sequence.
constexpr auto kAfterEscape = std::chrono::milliseconds(80);
constexpr auto kPollInterval = std::chrono::milliseconds(20);

// Runs a command (no shell) and returns its standard output.
std::string Run(const std::vector<std::string>& command) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    unsetenv("TMUX");  // the tests may themselves run inside tmux
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    std::vector<char*> argv;
    for (const auto& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  std::string output;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = read(out[0], buffer, sizeof buffer)) > 0) output.append(buffer, buffer + got);
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return output;
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  std::stringstream content;
  content << file.rdbuf();
  return content.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// Counts a UTF-8 lead byte as one cell (every glyph the program shows is one cell wide).
bool StartsCell(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// The UTF-8 text of cells [column, column + length) of a line, 1-based.
std::string Cells(const std::string& line, int column, int length) {
  std::string text;
  int cell = 0;
  for (const char byte : line) {
    if (StartsCell(byte)) ++cell;
    if (cell >= column && cell < column + length) text += byte;
  }
  return text;
}

// Applies one SGR sequence's parameters ("97;44") to the colours.
void ApplySgr(const std::string& parameters, Colours& colours) {
  std::vector<int> codes;
  std::istringstream stream(parameters);
  for (std::string code; std::getline(stream, code, ';');) {
    codes.push_back(code.empty() ? 0 : std::atoi(code.c_str()));
  }
  if (codes.empty()) codes.push_back(0);
  for (size_t i = 0; i < codes.size(); ++i) {
    const int code = codes[i];
    if (code == 0) colours = Colours{};
    if (code >= 30 && code <= 37) colours.foreground = code - 30;
    if (code >= 90 && code <= 97) colours.foreground = code - 90 + 8;
    if (code == 39) colours.foreground = -1;
    if (code >= 40 && code <= 47) colours.background = code - 40;
    if (code >= 100 && code <= 107) colours.background = code - 100 + 8;
    if (code == 49) colours.background = -1;
    if ((code == 38 || code == 48) && i + 2 < codes.size() && codes[i + 1] == 5) {
      (code == 38 ? colours.foreground : colours.background) = codes[i + 2];
      i += 2;
    } else if ((code == 38 || code == 48) && i + 1 < codes.size() && codes[i + 1] == 2) {
      i += 4;  // a direct colour the program never sends
    }
  }
}

}  // namespace

Tmux::Tmux(TmuxOptions options) {
  char directory[] = "/tmp/zymaro-e2e-XXXXXX";
  if (mkdtemp(directory) == nullptr) throw std::runtime_error("mkdtemp failed");
  directory_ = directory;
  socket_ = "zymaro-e2e-" + directory_.substr(directory_.rfind('-') + 1);
  std::ofstream(directory_ + "/tmux.conf") << "set -g default-terminal tmux-256color\n"
                                           << "set -g escape-time 0\n"
                                           << "set -g remain-on-exit on\n"
                                           << "set -g status off\n";
  // The shell writes the program's exit status to a file once it ends, then stays, so the
  // pane keeps the terminal as the program left it.
  std::vector<std::string> command = {
      "new-session", "-d", "-s", kSession, "-x", std::to_string(options.columns), "-y",
      std::to_string(options.rows), "--", "sh", "-c",
      "\"$@\"; echo $? > \"$0.part\" && mv \"$0.part\" \"$0\"; exec sleep 100000",
      directory_ + "/status", "env", "-u", "LC_ALL", "-u", "NO_COLOR", "LANG=C.UTF-8",
      // A program still running when the test ends goes with the pane's hangup; the leak
      // check of a sanitizer build can hang at such an exit (its tracer gets the hangup
      // too) and spin a core for ever. The headless tests check for leaks.
      "ASAN_OPTIONS=detect_leaks=0"};
  command.insert(command.end(), options.environment.begin(), options.environment.end());
  command.push_back(options.program);
  command.insert(command.end(), options.arguments.begin(), options.arguments.end());
  tmux(command);
}

Tmux::~Tmux() {
  // The server leaves its socket behind when killed.
  std::string socket = tmux({"display-message", "-p", "#{socket_path}"});
  socket.erase(socket.find_last_not_of('\n') + 1);
  tmux({"kill-server"});
  if (!socket.empty()) std::remove(socket.c_str());
  for (const char* file : {"/tmux.conf", "/status"}) std::remove((directory_ + file).c_str());
  rmdir(directory_.c_str());
}

std::string Tmux::tmux(const std::vector<std::string>& arguments) const {
  std::vector<std::string> command = {"tmux", "-L", socket_, "-f", directory_ + "/tmux.conf", "-u"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return Run(command);
}

// Input.

Tmux& Tmux::key(const std::string& name) {
  tmux({"send-keys", "-t", kSession, name});
  if (name == "Escape") std::this_thread::sleep_for(kAfterEscape);
  return *this;
}

Tmux& Tmux::type(const std::string& text) { return sendLiteral(text); }

Tmux& Tmux::sendLiteral(const std::string& text) {
  tmux({"send-keys", "-t", kSession, "-l", text});
  return *this;
}

Tmux& Tmux::mouse(int code, int row, int column, bool release) {
  return sendLiteral("\x1b[<" + std::to_string(code) + ";" + std::to_string(column) + ";" +
                     std::to_string(row) + (release ? "m" : "M"));
}

Tmux& Tmux::press(int row, int column, MouseButton button) {
  heldButton_ = static_cast<int>(button);
  return mouse(heldButton_, row, column, false);
}

Tmux& Tmux::release(int row, int column, MouseButton button) {
  heldButton_ = -1;
  return mouse(static_cast<int>(button), row, column, true);
}

Tmux& Tmux::click(int row, int column, MouseButton button) {
  press(row, column, button);
  return release(row, column, button);
}

Tmux& Tmux::move(int row, int column) {
  return mouse(heldButton_ < 0 ? 35 : 32 + heldButton_, row, column, false);
}

Tmux& Tmux::resize(int columns, int rows) {
  tmux(
      {"resize-window", "-t", kSession, "-x", std::to_string(columns), "-y", std::to_string(rows)});
  return *this;
}

void Tmux::signal(int number) {
  const int pid = programPid();
  if (pid == 0) throw std::runtime_error("the program is not running");
  kill(pid, number);
}

// The terminal.

std::string Tmux::screen() const {
  std::vector<std::string> rows = Lines(tmux({"capture-pane", "-p", "-t", kSession}));
  for (auto& line : rows) line.erase(line.find_last_not_of(' ') + 1);
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  std::string text;
  for (size_t i = 0; i < rows.size(); ++i) text += (i == 0 ? "" : "\n") + rows[i];
  return text;
}

std::string Tmux::row(int row) const {
  const auto rows = Lines(tmux({"capture-pane", "-p", "-N", "-t", kSession}));
  return row >= 1 && row <= static_cast<int>(rows.size()) ? rows[static_cast<size_t>(row - 1)] : "";
}

std::string Tmux::text(int row, int column, int length) const {
  return Cells(this->row(row), column, length);
}

std::string Tmux::screenWithEscapes() const {
  return tmux({"capture-pane", "-p", "-e", "-N", "-t", kSession});
}

Pane Tmux::pane() const {
  // The colours are carried from line to line, as capture-pane sends only changes.
  Pane pane;
  pane.glyphs.emplace_back();
  pane.colours.emplace_back();
  Colours colours;
  const std::string escapes = screenWithEscapes();
  for (size_t i = 0; i < escapes.size(); ++i) {
    const char byte = escapes[i];
    if (byte == '\x1b' && i + 1 < escapes.size() && escapes[i + 1] == '[') {
      const size_t end = escapes.find_first_of("ABCDEFGHJKLMPSTfhlmnsu", i + 2);
      if (end == std::string::npos) break;
      if (escapes[end] == 'm') ApplySgr(escapes.substr(i + 2, end - i - 2), colours);
      i = end;
    } else if (byte == '\n') {
      pane.glyphs.emplace_back();
      pane.colours.emplace_back();
    } else if (StartsCell(byte)) {
      pane.glyphs.back().emplace_back(1, byte);
      pane.colours.back().push_back(colours);
    } else if (!pane.glyphs.back().empty()) {
      pane.glyphs.back().back() += byte;
    }
  }
  return pane;
}

std::vector<std::vector<Colours>> Tmux::allColours() const { return pane().colours; }

Colours Tmux::colours(int row, int column) const {
  const auto all = allColours();
  if (row < 1 || static_cast<size_t>(row) > all.size() || column < 1 ||
      static_cast<size_t>(column) > all[static_cast<size_t>(row - 1)].size()) {
    throw std::out_of_range("no cell at row " + std::to_string(row) + ", column " +
                            std::to_string(column));
  }
  return all[static_cast<size_t>(row - 1)][static_cast<size_t>(column - 1)];
}

TerminalModes Tmux::modes() const {
  const std::string flags = tmux({"display-message", "-p", "-t", kSession,
                                  "#{mouse_any_flag} #{mouse_sgr_flag} #{cursor_flag} "
                                  "#{alternate_on}"});
  std::istringstream stream(flags);
  int mouseAny = 0, sgr = 0, cursor = 0, alternate = 0;
  stream >> mouseAny >> sgr >> cursor >> alternate;
  return {mouseAny != 0, sgr != 0, cursor != 0, alternate != 0};
}

bool Tmux::waitForText(const std::string& text, double seconds) const {
  return waitFor([&] { return screen().find(text) != std::string::npos; }, seconds);
}

bool Tmux::waitFor(const std::function<bool()>& condition, double seconds) const {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

// The program.

bool Tmux::waitForEnd(double seconds) const {
  return waitFor([&] { return ended(); }, seconds);
}

bool Tmux::ended() const { return exitStatus() >= 0; }

int Tmux::exitStatus() const {
  const std::string status = ReadFile(directory_ + "/status");
  return status.empty() ? -1 : std::atoi(status.c_str());
}

int Tmux::programPid() const {
  if (ended()) return 0;
  const std::string shell = tmux({"display-message", "-p", "-t", kSession, "#{pane_pid}"});
  const int pid = std::atoi(shell.c_str());
  if (pid <= 0) return 0;
  const std::string path = "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid);
  return std::atoi(ReadFile(path + "/children").c_str());
}

std::string Pane::glyph(int row, int column) const {
  const auto r = static_cast<size_t>(row - 1), c = static_cast<size_t>(column - 1);
  return row >= 1 && column >= 1 && r < glyphs.size() && c < glyphs[r].size() ? glyphs[r][c] : " ";
}

std::string Pane::text(int row, int column, int length) const {
  std::string text;
  for (int c = column; c < column + length; ++c) text += glyph(row, c);
  return text;
}

Colours Pane::at(int row, int column) const {
  const auto r = static_cast<size_t>(row - 1), c = static_cast<size_t>(column - 1);
  return row >= 1 && column >= 1 && r < colours.size() && c < colours[r].size() ? colours[r][c]
                                                                                : Colours{};
}

std::pair<int, int> Pane::find(const std::string& wanted) const {
  const int length = CellCount(wanted);
  for (int row = 1; row <= static_cast<int>(glyphs.size()); ++row) {
    const int columns = static_cast<int>(glyphs[static_cast<size_t>(row - 1)].size());
    for (int column = 1; column + length - 1 <= columns; ++column) {
      if (text(row, column, length) == wanted) return {row, column};
    }
  }
  return {0, 0};
}

std::vector<std::string> Pane::block(int top, int bottom, int left, int width) const {
  std::vector<std::string> rows;
  for (int row = top; row <= bottom; ++row) rows.push_back(text(row, left, width));
  return rows;
}

std::string Pane::screen() const {
  std::string screen;
  for (const auto& row : glyphs) {
    for (const auto& glyph : row) screen += glyph;
    screen += '\n';
  }
  return screen;
}

std::vector<std::string> Glyphs(const std::string& text) {
  std::vector<std::string> glyphs;
  for (const char byte : text) {
    if (StartsCell(byte)) glyphs.emplace_back();
    if (!glyphs.empty()) glyphs.back() += byte;
  }
  return glyphs;
}

int CellCount(const std::string& text) { return static_cast<int>(Glyphs(text).size()); }
