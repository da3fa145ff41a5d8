// Writes src/render/BlueNoiseMask.cpp: the blue-noise mask vux's
// --dither blue-noise uses, made by void and cluster.
//   make_blue_noise > src/render/BlueNoiseMask.cpp
#include <iostream>

#include "VoidAndCluster.h"

int main() {
    const tools::VoidAndClusterParameters parameters;
    std::cout << tools::MaskSource(tools::VoidAndCluster(parameters), parameters);
    return 0;
}
