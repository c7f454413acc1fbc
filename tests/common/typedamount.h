#pragma once

#include "core/money.h"

#include <QLineEdit>
#include <QTest>

/// Amounts typed into a money box key by key, as a clerk types them.
namespace TypedAmount {

/// Paise alone with the point typed first, rupees and paise, and an amount past a crore.
inline constexpr const char *Keys[] = {".75", "1940.50", "1234567.89"};

/// What a box holds once the keys are typed: a point typed first stands behind a 0.
inline QString shown(const QString &keys)
{
    return keys.startsWith(QLatin1Char('.')) ? QStringLiteral("0") + keys : keys;
}

/// The amount the keys mean, as Money writes it.
inline QString amountOf(const QString &keys)
{
    return Money::parse(shown(keys))->toString();
}

/// Focuses the box, types the keys over what it held and leaves it by Tab: it holds what was typed, and
/// once left it shows the amount typed. The caller checks QTest::currentTestFailed() after it.
inline void typeAndLeave(QLineEdit *box, const QString &keys)
{
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    box->selectAll();
    QTest::keyClicks(box, keys);
    QCOMPARE(box->text(), shown(keys));
    QTest::keyClick(box, Qt::Key_Tab);
    const std::optional<Money> left = Money::parse(box->text().trimmed().remove(QLatin1Char(',')));
    QVERIFY2(left, qPrintable(box->text()));
    QCOMPARE(left->toString(), amountOf(keys));
}

} // namespace TypedAmount
