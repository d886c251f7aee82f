#pragma once
// How UI buttons reach game code: a component that offers handlers derives from
// UiHandlerProvider and names them in DeclareUiHandlers:
//     void DeclareUiHandlers(engine::UiHandlerTable& t) override {
//         t.Add("OnBtnRetryClicked", this, &GameSceneCanvas::OnBtnRetryClicked);
//     }
// A Button names its target object and handler in scene data; a click calls the first
// component on the target that declares that name. The table is the engine's named-handler
// table (platform/core/NamedHandlers.h), which timeline signals use too.

#include "platform/core/NamedHandlers.h"

namespace engine {

using UiHandlerTable = NamedHandlerTable;

class UiHandlerProvider : public NamedHandlerProvider {
  public:
    virtual void DeclareUiHandlers(UiHandlerTable& table) = 0;
    void DeclareHandlers(NamedHandlerTable& table) final { DeclareUiHandlers(table); }
};

}  // namespace engine
