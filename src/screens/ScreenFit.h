#pragma once
// Fitting the view to the screen's shape: tall screens (height / width >= 2) get the big camera
// size and the long positions, others the normal ones. Decided once, before the first frame.

#include "engine/Component.h"
#include "engine/Vector.h"

namespace gv {

// Whether the screen counts as tall.
bool IsLongScreen(int width, int height);

class CameraSizeResizer : public Component {
public:
    float BigSize = 7.0f;
    float SmallSize = 6.4f;
    void Load(const Fields& fields) override;
    void Start() override;
};

class ObjectResoultionMover : public Component {
public:
    Vector3 NormalPosition;
    Vector3 LongPosition;
    void Load(const Fields& fields) override;
    void Start() override;
};

// SetGameSize: a development aid holding a width and height typed into two input fields.
class SetGameSize : public Component {
public:
    static SetGameSize* Instance();
    int Width = 0;
    int Height = 0;
    void Awake() override;
    void SetWidth(const std::string& text);
    void SetHeight(const std::string& text);
    // Reads both input fields (marked by TextWdith and TextHeight) of the scene.
    void ParseSizeValue();
};

class TextWdith : public Component {};
class TextHeight : public Component {};

}  // namespace gv
