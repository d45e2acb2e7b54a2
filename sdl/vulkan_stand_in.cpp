// The Vulkan library SDL asks on Wayland: the program itself, with two extension names.
#include "sdl/vulkan_stand_in.h"

#include <SDL.h>
#include <SDL_vulkan.h>

#include <algorithm>
#include <cstring>

namespace vantora::platform {
namespace {

constexpr std::int32_t kVkSuccess = 0;
constexpr std::int32_t kVkIncomplete = 5;  // the array was too short for every name
constexpr std::int32_t kVkErrorLayerNotPresent = -6;

// VK_KHR_surface and VK_KHR_wayland_surface, at the versions SDL's headers name.
constexpr VulkanExtension kExtensions[] = {{"VK_KHR_surface", 25}, {"VK_KHR_wayland_surface", 6}};
constexpr std::uint32_t kExtensionCount = sizeof kExtensions / sizeof kExtensions[0];

std::int32_t Enumerate(const char* layer, std::uint32_t* count, VulkanExtension* extensions) {
  if (layer != nullptr) return kVkErrorLayerNotPresent;
  if (extensions == nullptr) {
    *count = kExtensionCount;
    return kVkSuccess;
  }
  const std::uint32_t given = std::min(*count, kExtensionCount);
  std::copy_n(kExtensions, given, extensions);
  *count = given;
  return given < kExtensionCount ? kVkIncomplete : kVkSuccess;
}

}  // namespace

// Exported from the program (CMakeLists.txt); SDL finds it by name in the program's own handle.
extern "C" __attribute__((visibility("default"))) void* vkGetInstanceProcAddr(void*,
                                                                              const char* name) {
  if (name != nullptr && std::strcmp(name, "vkEnumerateInstanceExtensionProperties") == 0) {
    return reinterpret_cast<void*>(static_cast<EnumerateVulkanExtensions>(&Enumerate));
  }
  return nullptr;
}

bool LoadVulkanStandIn() {
  // dlopen("") is the program itself, as dlopen(NULL) is; SDL makes a null name libvulkan.so.1.
  return SDL_Vulkan_LoadLibrary("") == 0;
}

void UnloadVulkanStandIn() { SDL_Vulkan_UnloadLibrary(); }

}  // namespace vantora::platform
