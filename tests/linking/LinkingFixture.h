#pragma once
// A scratch web site for the linking tests: pages written into a temporary
// folder and read back byte for byte.
#include "TestSupport.h"

#include "base/Constants.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class LinkingFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        Constants::AppRevision = QStringLiteral("632");
    }
    QString Path(const QString& relative) const { return dir.path() + u'/' + relative; }
    QString Write(const QString& relative, const QByteArray& bytes) {
        const QString path = Path(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    static QByteArray Read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    TestSupport::MessageBoxRecorder boxes;
};
