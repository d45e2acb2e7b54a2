// A fresh folder for each store test, plain file helpers that bypass the code under test, and
// other processes standing for other games.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantora::store {

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static void WriteBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
  static void WriteText(const std::filesystem::path& file, std::string_view text);
  // Empty for a file that cannot be read.
  static std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file);
  static std::string ReadText(const std::filesystem::path& file);

  // Makes dir_ the working directory until the test ends, to show that a relative path is never
  // read or written there.
  void WorkInDir();

  // Runs `work` in a process of its own, as another game would; Succeeded waits for it and is
  // true when `work` returned true.
  static pid_t Spawn(const std::function<bool()>& work);
  static bool Succeeded(pid_t pid);

  std::filesystem::path dir_;

 private:
  std::filesystem::path working_dir_;
};

}  // namespace vantora::store
