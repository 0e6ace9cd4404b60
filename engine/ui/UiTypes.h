#pragma once
// Registers the UI component types (Canvas, CanvasGroup, Image, Text, Outline,
// Button, Toggle, ToggleGroup, InputField) with the type registry, so scene
// and prefab files can create them and their methods can be called from
// content. Safe to call more than once.

namespace bc {

void RegisterUiTypes();

} // namespace bc
