#pragma once
// Copying one bound control of a screen to its field and back, by the kind of control.
namespace ovix::shell {

struct TBinding;

// Control -> field (with refresh of the field's registered box).
void SaveBinding(const TBinding& b);
// Field -> control; writes nothing to the store.
void LoadBinding(const TBinding& b);

// The dynamic property that carries a combo box's stored length.
inline constexpr const char* ComboMaxLengthProperty = "MaxLength";

}  // namespace ovix::shell
