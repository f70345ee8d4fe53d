// A table of files and what a container's recognition should make of each,
// shared by the containers' tests.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ImageBuilder.h"
#include "containers/ByteSource.h"
#include "containers/Recognition.h"

struct RecognitionCase {
    const char* What;
    fixtures::Bytes File;
    bool Recognised;
    std::string ReasonStart;
};

// Each case through recognize: its verdict, and the start of its reason.
inline void ExpectRecognitions(nelkor::Recognition (*recognize)(const nelkor::ByteSource&),
                               const std::vector<RecognitionCase>& cases) {
    for (const RecognitionCase& c : cases) {
        const nelkor::Recognition recognition = recognize(*nelkor::BytesInMemory(c.File));
        EXPECT_EQ(recognition.Recognised(), c.Recognised) << c.What;
        EXPECT_EQ(recognition.Reason.substr(0, c.ReasonStart.size()), c.ReasonStart) << c.What << ": " << recognition.Reason;
    }
}
