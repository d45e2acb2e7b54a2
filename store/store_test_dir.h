// A fresh folder for each store test, and plain file helpers that bypass the code under test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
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

  std::filesystem::path dir_;

 private:
  std::filesystem::path working_dir_;
};

}  // namespace vantora::store
