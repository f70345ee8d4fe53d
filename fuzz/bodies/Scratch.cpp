/*
 * Creates the scratch folder on the first call and returns that same one afterwards.
 */
#include "Scratch.h"

namespace nelkor::fuzz {

const fixtures::ScratchFolder& Scratch() {
    static const fixtures::ScratchFolder folder;
    return folder;
}

}  // namespace nelkor::fuzz
