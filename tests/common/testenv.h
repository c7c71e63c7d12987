#pragma once
// Test fixture base: a temporary program folder ($BRIVOLA_HOME), a recording message sink and
// fresh shared state for each test. Nothing outside the temporary folder is touched.

#include "platform/messages.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace brivola::test {

class TestEnv : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    QString home() const { return m_dir->path(); }
    RecordingMessageSink messages;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Makes sure a QCoreApplication exists (for code that asks for application paths).
void ensureCoreApplication();

} // namespace brivola::test
