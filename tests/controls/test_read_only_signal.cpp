// A cell's change of read-only state on the accessibility bus: on a private bus, with a
// connection of the name Qt's bridge gives its own, a cell that becomes a given and one
// that stops being one send the AT-SPI state-change signal, from the cell's object path
// and on that connection; a deal that keeps a cell's given-ness sends nothing, nor does
// anything while no screen reader listens.
#include "AccessibilityListener.h"
#include "ControlsFixture.h"
#include "PrivateBus.h"
#include "stdsudoku.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QList>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <optional>

namespace {

const QString kBridge = QStringLiteral("a11y"); // the connection name of Qt's bridge
const QString kEar = QStringLiteral("read-only ear");
const QString kObjectEvents = QStringLiteral("org.a11y.atspi.Event.Object");

} // namespace

// Keeps every signal it is connected to.
class SignalLog : public QObject {
    Q_OBJECT

public:
    QList<QDBusMessage> received;

public slots:
    void take(const QDBusMessage& message) { received << message; }
};

namespace {

// A private bus with the bridge's connection to it and a second connection that hears
// every object state change sent there.
class ReadOnlySignal : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(bus.running());
        const QString address = QString::fromLatin1(bus.address());
        bridge = QDBusConnection::connectToBus(address, kBridge);
        ear = QDBusConnection::connectToBus(address, kEar);
        ASSERT_TRUE(bridge.isConnected());
        ASSERT_TRUE(ear.isConnected());
        ASSERT_TRUE(ear.connect(QString(), QString(), kObjectEvents, QStringLiteral("StateChanged"),
                                &log, SLOT(take(QDBusMessage))));
        // A call answered by the bus comes after the match rule above is in place there.
        ASSERT_TRUE(ear.interface()->isServiceRegistered(bridge.baseService()).value());
    }
    void TearDown() override {
        QDBusConnection::disconnectFromBus(kBridge);
        QDBusConnection::disconnectFromBus(kEar);
    }

    QTemporaryDir folder;
    PrivateBus bus{QFile::encodeName(folder.path()) + "/bus"};
    QDBusConnection bridge{QString()};
    QDBusConnection ear{QString()};
    SignalLog log;
};

QString pathOf(QObject* object) {
    return QStringLiteral("/org/a11y/atspi/accessible/") +
           QString::number(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(object)));
}

TEST_F(ReadOnlySignal, AGivenMadeAndUnmadeIsToldOnTheBridgesConnection) {
    Tstdsudoku board;
    TCell* target = board.cells[6][3];
    TCell* neverGiven = board.cells[1][1];
    const auto onThirds = [](int x, int y) { return (x + y) % 3 == 0; };     // target given
    const auto besideThirds = [](int x, int y) { return (x + y) % 3 == 1; }; // target not
    const TQJ targetGiven = gridOf(0, onThirds);
    const TQJ targetGivenOtherDigits = gridOf(5, onThirds);
    const TQJ targetToFill = gridOf(2, besideThirds);
    const TQJ targetToFillOtherDigits = gridOf(7, besideThirds);
    struct Deal {
        const char* what;
        const TQJ& grid;
        bool listening; // whether a screen reader listens
        bool given;     // whether the target is a given after the deal
    };
    const Deal deals[] = {
        {"a given, nobody listening", targetGiven, false, true},
        {"to fill", targetToFill, true, false},
        {"to fill, other digits", targetToFillOtherDigits, true, false},
        {"a given", targetGiven, true, true},
        {"a given, other digits", targetGivenOtherDigits, true, true},
        {"to fill again", targetToFill, true, false},
    };
    const QList<int> told = {0, 1, 0}; // read-only values from the target, in order
    for (const Deal& deal : deals) {
        SCOPED_TRACE(deal.what);
        std::optional<Listener> listener;
        if (deal.listening)
            listener.emplace();
        board.LoadPuzzle(deal.grid);
        ASSERT_EQ(target->isGiven(), deal.given);
    }
    // One sender's signals arrive in the order sent: once the last is in, none is missing.
    const QString path = pathOf(target);
    auto fromTarget = [&] {
        QList<QDBusMessage> messages;
        for (const QDBusMessage& m : log.received)
            if (m.path() == path)
                messages << m;
        return messages;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return fromTarget().size() >= told.size(); }, 5000));
    QTest::qWait(50);
    const QList<QDBusMessage> messages = fromTarget();
    QList<int> values;
    for (const QDBusMessage& m : messages) {
        EXPECT_EQ(m.service().toStdString(), bridge.baseService().toStdString());
        EXPECT_EQ(m.interface().toStdString(), "org.a11y.atspi.Event.Object");
        EXPECT_EQ(m.member().toStdString(), "StateChanged");
        ASSERT_EQ(m.signature().toStdString(), "siiva{sv}");
        const QList<QVariant> args = m.arguments();
        EXPECT_EQ(args.at(0).toString().toStdString(), "read-only");
        values << args.at(1).toInt();
        EXPECT_EQ(args.at(2).toInt(), 0);
        EXPECT_EQ(qvariant_cast<QDBusVariant>(args.at(3)).variant().toInt(), 0);
        EXPECT_TRUE(qdbus_cast<QVariantMap>(args.at(4)).isEmpty());
    }
    EXPECT_EQ(values, told);
    // A cell that stays to fill through every deal never tells of a change.
    for (const QDBusMessage& m : log.received)
        EXPECT_NE(m.path().toStdString(), pathOf(neverGiven).toStdString());
}

} // namespace

#include "test_read_only_signal.moc"
