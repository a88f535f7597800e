#include "frontends/desktop/renderer_choice.hpp"

#include <filesystem>
#include <string>
#include <system_error>

#include "frontends/desktop/renderer_window.hpp"
#include "frontends/desktop/surface_window.hpp"

namespace corvane::Sumvale::Desktop {

namespace {

// A machine without a DRM device has no GPU to speak of (a container, a virtual display).
bool HasGpuDevice() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return false;
}

// Whether an OpenGL renderer is drawn by Mesa's CPU rasterizers rather than a GPU.
bool RunsOnSoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || SDL_strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned int kGlRenderer = 0x1F01;
    const char* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (!name) return false;
    return SDL_strstr(name, "llvmpipe") || SDL_strstr(name, "softpipe") || SDL_strstr(name, "swrast");
}

// The GPU's renderer, or null when there is none worth the name.
SDL_Renderer* GpuRenderer(SDL_Window* window) {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver ? SDL_strcasecmp(driver, "software") == 0 : !HasGpuDevice()) return nullptr;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer && RunsOnSoftwareGl(renderer)) {
        // OpenGL emulated on the CPU costs a hundred megabytes and a core.
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    return renderer;
}

}  // namespace

std::unique_ptr<WindowPicture> CreateWindowPicture(SDL_Window* window, TextFaces* faces) {
    if (SDL_Renderer* renderer = GpuRenderer(window)) return std::make_unique<RendererWindow>(renderer, faces);
    // Plain memory under the window's surface: left to itself SDL would put OpenGL (on the
    // CPU, here) behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    auto surface = std::make_unique<SurfaceWindow>(window, faces);
    if (!surface->ready()) return nullptr;
    return surface;
}

}  // namespace corvane::Sumvale::Desktop
