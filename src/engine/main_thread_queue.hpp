#pragma once
// STUB: placeholder so the frame loop compiles; being completed.
namespace engine {
class MainThreadQueue {
public:
    void runPending() {}
    void shutdown() {}
};
}  // namespace engine
