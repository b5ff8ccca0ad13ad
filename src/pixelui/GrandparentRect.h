#pragma once

namespace zr {

class Component;
class RectTransform;

/// The layout rectangle of the parent of the component's parent object; nullptr, with a warning
/// naming the component, when there is none.
RectTransform* findGrandparentRect(const Component& component, const char* componentName);

}  // namespace zr
