// A small console program for the runner's tests: what it does is chosen by its first argument.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "talk") {  // talk BYTES: BYTES bytes on standard output, one line on standard error
    const long bytes = std::atol(argv[2]);
    std::string line(63, 'x');
    line += '\n';
    for (long written = 0; written < bytes; written += 64)
      std::cout.write(line.data(), std::min<long>(64, bytes - written));
    std::cout.flush();
    std::cerr << "message on standard error\n";
    return 0;
  }
  if (mode == "exit") return std::atoi(argv[2]);
  if (mode == "sleep") {  // sleep SECONDS: says so, and leaves the file "sleeping" in its folder once it has
    std::cout << "sleeping" << std::endl;
    std::ofstream("sleeping") << "said";
    std::this_thread::sleep_for(std::chrono::seconds(std::atoi(argv[2])));
    return 0;
  }
  if (mode == "cwd") {
    std::cout << std::filesystem::current_path().string();
    return 0;
  }
  if (mode == "stdin") {  // reaches the end of its input at once when that is the null device
    std::string all;
    for (std::string line; std::getline(std::cin, line);) all += line;
    std::cout << "EOF after " << all.size() << " characters";
    return 0;
  }
  if (mode == "args") {
    for (int i = 2; i < argc; ++i) std::cout << '[' << argv[i] << "]\n";
    return 0;
  }
  if (mode == "blocked") {  // names the signals it starts with blocked
    sigset_t blocked;
    sigprocmask(SIG_BLOCK, nullptr, &blocked);
    for (int signal : {SIGTERM, SIGINT})
      if (sigismember(&blocked, signal)) std::cout << "blocked " << signal << '\n';
    std::cout << "done";
    return 0;
  }
  if (mode == "crash") std::raise(SIGSEGV);
  return 99;
}
