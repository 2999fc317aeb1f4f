// The screens the Tools menu opens. Each ends by entering the main menu,
// except the colour chart's repeat, which starts the chart again.
#pragma once

#include "generator/vantgen.h"

namespace vantori {

Next ColorChart(Vantgen& v);
Next BoxStylePreview(Vantgen& v);
Next DriveDirScreen(Vantgen& v);

}  // namespace vantori
