#pragma once
// STUB: placeholder so the frame loop compiles; being completed.
namespace engine {
class PreferenceStore {};
}  // namespace engine
