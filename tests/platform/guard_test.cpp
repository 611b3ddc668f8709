/*
 * Checks the guard around handlers. An exception thrown in a Button's OnClick, in a guarded call,
 * or while the Application delivers an event ends that handler. Its text is shown once through the
 * scripted UI as an error, and the program goes on. When handlers nest, only the outermost one
 * catches, unless a GuardSuspend makes the inner call outermost.
 */
#include "platform/controls.h"
#include "platform/core/errors.h"
#include "platform/guard.h"
#include "support/scripted_ui.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace platform;

namespace {

class Fixture : public ::testing::Test {
protected:
    ScriptedUi scripted;
    ScriptedUi::Install install{scripted};
    // The texts the scripted UI has recorded under error since it was last cleared.
    QStringList errors() const { return scripted.texts(QStringLiteral("error")); }
};

// An object whose event handling fails, as a paint or a delegate might.
class Failing : public QObject {
public:
    // Throws from inside event delivery, outside any Button handler.
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw ConversionError("\"abc\" is an invalid float");
        return QObject::event(e);
    }
};

} // namespace

using Guard = Fixture;

TEST_F(Guard, ErrorEndsTheHandlerKeepsItsWritesAndShowsItsMessage)
{
    struct Case {
        const char *name;
        std::function<void()> fail;
        QString message;
    };
    // This test does not fix the text of a FloatError, so only its presence is checked; an
    // exception of no known type gets a fixed text.
    const Case cases[] = {
        {"conversion", [] { throw ConversionError("\"1,5\" is an invalid float"); },
         QStringLiteral("\"1,5\" is an invalid float")},
        {"float", [] { throw FloatError(FloatError::Kind::DivisionByZero); }, QString()},
        {"standard", [] { throw std::runtime_error("Indice fuori intervallo"); },
         QStringLiteral("Indice fuori intervallo")},
        {"unknown", [] { throw 42; }, QStringLiteral("Errore sconosciuto")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no recorded errors, so the counts below are its own.
        scripted.clear();
        Button button(QStringLiteral("Button1"), QStringLiteral("CALCOLA"));
        QStringList written;
        button.OnClick = [&](QObject *) {
            written << QStringLiteral("before");
            c.fail();
            written << QStringLiteral("after");
        };
        emit button.clicked(); // as the user's click
        ASSERT_EQ(errors().size(), 1);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(errors().front(), c.message);
        }
        EXPECT_FALSE(errors().front().isEmpty());
        EXPECT_EQ(written, QStringList{QStringLiteral("before")});

        // The program goes on: the next command runs normally.
        button.OnClick = [&](QObject *) { written << QStringLiteral("again"); };
        emit button.clicked();
        EXPECT_EQ(written.size(), 2);
        // The second click wrote once more and added no error.
        EXPECT_EQ(errors().size(), 1);
    }
}

TEST_F(Guard, ErrorInANestedHandlerEndsTheOuterOneWithOneBox)
{
    Button inner(QStringLiteral("Button2"), QStringLiteral("carica DXF"));
    Button outer(QStringLiteral("Button1"), QStringLiteral("CALCOLA"));
    QStringList steps;
    inner.OnClick = [&](QObject *) {
        steps << QStringLiteral("inner");
        throw Error("Errore nel file");
    };
    outer.OnClick = [&](QObject *) {
        steps << QStringLiteral("outer");
        // click runs the inner handler nested inside the outer one, so its error unwinds to the
        // outer guard, which shows the only box.
        inner.click();
        steps << QStringLiteral("outer after inner");
    };
    emit outer.clicked();
    EXPECT_EQ(steps, (QStringList{QStringLiteral("outer"), QStringLiteral("inner")}));
    EXPECT_EQ(errors(), QStringList{QStringLiteral("Errore nel file")});

    // The nesting is over: a later command is outermost again.
    steps.clear();
    // guarded returns false when it catches an error; here it is outermost and shows a second box.
    EXPECT_FALSE(guarded([&] { inner.click(); }));
    EXPECT_EQ(errors().size(), 2);
}

TEST_F(Guard, HandlerOfAModalBoxIsOutermostWhileSuspended)
{
    QStringList steps;
    const bool ok = guarded([&] {
        {
            // While modal lives, the inner guarded call catches and shows its own error, so the
            // outer call goes on and returns true.
            GuardSuspend modal;
            EXPECT_FALSE(guarded([] { throw Error("dentro"); }));
            steps << QStringLiteral("box closed");
        }
        steps << QStringLiteral("outer goes on");
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(steps, (QStringList{QStringLiteral("box closed"), QStringLiteral("outer goes on")}));
    EXPECT_EQ(errors(), QStringList{QStringLiteral("dentro")});
}

TEST_F(Guard, ApplicationCatchesAnErrorThrownFromAnEvent)
{
    ASSERT_NE(dynamic_cast<Application *>(QCoreApplication::instance()), nullptr);
    Failing object;
    QEvent event(QEvent::User);
    // The Application catches the exception thrown during event delivery, and sendEvent returns
    // false.
    EXPECT_FALSE(QCoreApplication::sendEvent(&object, &event));
    EXPECT_EQ(errors(), QStringList{QStringLiteral("\"abc\" is an invalid float")});
    QEvent other(QEvent::User);
    QCoreApplication::sendEvent(&object, &other);
    EXPECT_EQ(errors().size(), 2);
}
