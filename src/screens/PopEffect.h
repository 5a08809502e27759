#pragma once
// Pop effects: an object (or a text) grows quickly and settles back, to draw the eye to a
// changed value. TextSizer pops by itself whenever its text changes.

#include <string>

#include "engine/Component.h"

namespace gv {

class Text;

class ObjectSizer : public Component {
public:
    float ChangeTimeUp = 0.1f;
    float ChangeTimeDown = 0.3f;
    float Scaler = 1;
    float BaseScale = 1;

    void Load(const Fields& fields) override;
    // Starts the pop again from the beginning.
    virtual void ChangeScaleUp();

protected:
    Sequence EnumChangeScaleUp();
    virtual void OnPopEnd() {}
    SequenceHandle pop;
};

class TextSizer : public ObjectSizer {
public:
    bool IsStart = true;
    bool IsStart3 = false;
    bool AutoPlay = false;
    bool IsParasite = false;
    std::string ParasiteText;  // path of the text object to copy
    bool showlog = false;

    void Load(const Fields& fields) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void ChangeScaleUp() override;

private:
    void OnPopEnd() override;
    Text* text = nullptr;
    std::string prevText;
};

}  // namespace gv
