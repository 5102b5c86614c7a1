#pragma once

#include <QString>

namespace testsupport {

class TestDatabase;

/// While it lives, the server writes its messages in Spanish (lc_messages 'es_ES.UTF-8') to every
/// connection then opened to `database`, as a server of a Spanish-speaking plant may; connections opened
/// before keep their language, and those opened after it goes are in the server's own again. The server needs
/// the locale from the system: it is made where missing, which takes root. Where it cannot be done (no
/// root, no Spanish messages in the server), skipReason() says why and nothing changes.
class SpanishServerMessages {
public:
    explicit SpanishServerMessages(const TestDatabase& database);
    ~SpanishServerMessages();
    SpanishServerMessages(const SpanishServerMessages&) = delete;
    SpanishServerMessages& operator=(const SpanishServerMessages&) = delete;

    /// Empty once the server writes in Spanish.
    QString skipReason() const { return skipReason_; }

private:
    const TestDatabase& database_;
    QString skipReason_;
};

} // namespace testsupport
