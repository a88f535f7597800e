#include "frontends/desktop/renderer_choice.hpp"

#include <filesystem>
#include <string>
#include <system_error>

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

}  // namespace

SDL_Renderer* CreateRenderer(SDL_Window* window) {
    // SDL's own rasterizer shows its picture through the window's plain framebuffer;
    // left to itself SDL would route that through OpenGL and load a whole GL stack.
    if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER) && !HasGpuDevice()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver && SDL_strcasecmp(driver, "software") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer && RunsOnSoftwareGl(renderer)) {
        // OpenGL emulated on the CPU costs a hundred megabytes and more time than SDL's
        // own rasterizer.
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (!renderer) {
        // No GPU (a virtual display, a remote session): the software rasterizer does the job.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    return renderer;
}

}  // namespace corvane::Sumvale::Desktop
