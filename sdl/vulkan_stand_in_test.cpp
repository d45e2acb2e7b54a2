// The program's stand-in for SDL's Vulkan library: found where SDL looks for it, and answering
// SDL's one question as a Vulkan loader would.
#include "sdl/vulkan_stand_in.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantora::platform {
namespace {

EnumerateVulkanExtensions Enumerate() {
  return reinterpret_cast<EnumerateVulkanExtensions>(
      vkGetInstanceProcAddr(nullptr, "vkEnumerateInstanceExtensionProperties"));
}

// SDL opens its library with dlopen("") and looks the entry point up there: only a name the
// program exports is found.
TEST(VulkanStandIn, IsFoundAmongTheProgramsExportedNames) {
  void* program = dlopen("", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(program, nullptr) << dlerror();
  EXPECT_EQ(dlsym(program, "vkGetInstanceProcAddr"),
            reinterpret_cast<void*>(&vkGetInstanceProcAddr));
  dlclose(program);
}

TEST(VulkanStandIn, KnowsTheExtensionQueryAndNothingElse) {
  EXPECT_NE(Enumerate(), nullptr);
  for (const char* other : {"vkCreateInstance", "vkGetInstanceProcAddr", "", "vkEnumerate"}) {
    EXPECT_EQ(vkGetInstanceProcAddr(nullptr, other), nullptr) << other;
  }
  EXPECT_EQ(vkGetInstanceProcAddr(nullptr, nullptr), nullptr);
}

// The two-call pattern of the Vulkan API: the count, then the names into an array of that many;
// a shorter array gets what fits and VK_INCOMPLETE (5); there are no layers
// (VK_ERROR_LAYER_NOT_PRESENT, -6).
TEST(VulkanStandIn, NamesTheTwoSurfaceExtensions) {
  struct Case {
    const char* name;
    const char* layer;
    std::uint32_t room;
    std::int32_t result;
    std::vector<std::string> names;
  };
  const Case kCases[] = {
      {"all", nullptr, 2, 0, {"VK_KHR_surface", "VK_KHR_wayland_surface"}},
      {"room to spare", nullptr, 5, 0, {"VK_KHR_surface", "VK_KHR_wayland_surface"}},
      {"room for one", nullptr, 1, 5, {"VK_KHR_surface"}},
      {"no room", nullptr, 0, 5, {}},
      {"a layer's", "VK_LAYER_KHRONOS_validation", 0, -6, {}},
  };
  std::uint32_t count = 0;
  ASSERT_EQ(Enumerate()(nullptr, &count, nullptr), 0);
  EXPECT_EQ(count, 2u);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<VulkanExtension> out(c.room + 1);
    std::uint32_t n = c.room;
    EXPECT_EQ(Enumerate()(c.layer, &n, out.data()), c.result);
    ASSERT_EQ(n, c.names.size());
    for (std::uint32_t i = 0; i < n; ++i) EXPECT_EQ(std::string(out[i].name), c.names[i]);
  }
}

}  // namespace
}  // namespace vantora::platform
