// The program as SDL's Vulkan library, so that windows on Wayland need no OpenGL.
//
// SDL 2.26's Wayland driver makes every window that is not made for Vulkan an OpenGL window: it
// loads EGL, Mesa and LLVM (some 50 MiB resident) for windows that never draw with GL, as the
// game puts its own shared-memory buffers on them (wayland_surface.h), and no hint turns that
// off. A window made for Vulkan gets no GL at all, and of its Vulkan library SDL asks nothing
// but the names of the two instance extensions a Wayland surface needs, until a program makes a
// Vulkan surface, which ours never does. So the program answers that one question itself: it
// exports vkGetInstanceProcAddr, which knows vkEnumerateInstanceExtensionProperties and nothing
// else. SDL is handed the program by a call, not by SDL_VULKAN_LIBRARY (2.26 has no hint for
// it), so nothing of it reaches the programs the game starts, the help opener among them. A
// library that called vkGetInstanceProcAddr by name would find this one before a real loader's;
// none of those the game loads does.
#pragma once

#include <cstdint>

namespace vantora::platform {

// Once SDL's video runs on Wayland: whether windows may now be made with SDL_WINDOW_VULKAN.
// False where the program does not export the stand-in; its windows are then SDL's GL ones.
bool LoadVulkanStandIn();
// Hands the program back once every window made for Vulkan is gone.
void UnloadVulkanStandIn();

// What SDL calls, as the Vulkan loader's own entry point would be.
extern "C" void* vkGetInstanceProcAddr(void* instance, const char* name);

// The layout of VkExtensionProperties (VK_MAX_EXTENSION_NAME_SIZE is 256), for the tests.
struct VulkanExtension {
  char name[256];
  std::uint32_t spec_version;
};
using EnumerateVulkanExtensions = std::int32_t (*)(const char* layer, std::uint32_t* count,
                                                   VulkanExtension* extensions);

}  // namespace vantora::platform
