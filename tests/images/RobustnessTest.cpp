#include "PngTestSupport.h"
#include "TestSupport.h"

#include "app/OrvError.h"
#include "images/LoadPNG.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace PngTest;

namespace {
// The buffer entry point either paints, paints nothing or raises a decoding
// fault; anything else (another exception, a crash) fails the test.
void decode(const QByteArray& file, const std::string& what) {
    try {
        LoadPNG().OpenPNGData(file);
    } catch (const OrvError&) {
    } catch (const std::exception& e) {
        ADD_FAILURE() << what << ": " << e.what();
    }
}
} // namespace

TEST(PngRobustness, EveryPrefixOfEveryFixture) {
    TestSupport::MessageBoxRecorder boxes;
    const QDir dir(TestSupport::FixturePath(QStringLiteral("png")));
    const QStringList names = dir.entryList({QStringLiteral("*.png")}, QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        const QByteArray file = ReadFixture(name);
        for (qsizetype n = 0; n < file.size(); ++n) decode(file.left(n), name.toStdString());
    }
}

TEST(PngRobustness, FuzzCorpusReplays) {
    // Inputs the fuzzer once found troublesome, kept so they stay harmless.
    TestSupport::MessageBoxRecorder boxes;
    const QDir dir(TestSupport::FixturePath(QStringLiteral("png/fuzz")));
    for (const QString& name : dir.entryList(QDir::Files)) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        decode(f.readAll(), name.toStdString());
    }
}
