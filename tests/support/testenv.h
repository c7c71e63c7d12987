#pragma once
// Test fixture base: a temporary program folder ($BRIVOLA_HOME), a recording message sink and
// fresh shared state for each test. Nothing outside the temporary folder is touched.

#include "platform/messages.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <ostream>
#include <gtest/gtest.h>
#include <memory>

// Readable failure output for Qt strings.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os) { *os << '[' << l.join(QStringLiteral(", ")).toStdString() << ']'; }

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
