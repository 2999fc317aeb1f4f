// The screens before an emitter as they are left once their choice is made:
// the title screen after MENUS, the pull-down after a kind, a count chooser
// after a count. A flow that starts at the entry prompts (an edit of a menu
// read back from its file) draws them so the prompts stand where they
// always do, on what they always stand on.
#pragma once

#include "generator/vantgen.h"

namespace vantori {

// The MENUS pull-down's kinds, from its first row down.
enum class PullDownKind { kAltKey, kFkey, kHorizontal, kNumbers, kVertical };

void ShowMenusChosen(Vantgen& v);
void ShowKindChosen(Vantgen& v, PullDownKind kind);
void ShowFkeyCountChosen(Vantgen& v);
void ShowHorizontalCountChosen(Vantgen& v, int count);
void ShowNumbersCountChosen(Vantgen& v);
void ShowVerticalCountChosen(Vantgen& v, int count);

}  // namespace vantori
