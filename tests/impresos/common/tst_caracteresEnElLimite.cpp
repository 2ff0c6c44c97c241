/*
 * Fills a box to one character short of its limit, pastes two emojis, stores the result in a fresh
 * database and compares the bytes read back. Each limit runs with a QLineEdit and with a
 * QPlainTextEdit, and both share the storing half.
 */
#include "impresos/common/datosImpreso.h"
#include "platform/db/connection.h"
#include "platform/ui/textlimit.h"
#include "tests/support/freshdatabase.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QTest>

using namespace Qt::StringLiterals;

// An emoji that reaches a box's limit is kept whole or left out, never halved, and what is stored
// is valid UTF-8: through every limit the impreso boxes use.
class TestCaracteresEnElLimite : public QObject
{
    Q_OBJECT

private slots:
    void emojiEnElLimite_data();
    void emojiEnElLimite();
};

void TestCaracteresEnElLimite::emojiEnElLimite_data()
{
    QTest::addColumn<int>("limite");
    QTest::addColumn<bool>("variasLineas");
    for (const int limite : {3, 20, 30, 50, 100, 200, 250}) {
        QTest::addRow("una línea de %d", limite) << limite << false;
        QTest::addRow("varias líneas de %d", limite) << limite << true;
    }
}

void TestCaracteresEnElLimite::emojiEnElLimite()
{
    QFETCH(int, limite);
    QFETCH(bool, variasLineas);
    const QString cara = u"😀"_s;
    // Leaves room for one character. An emoji takes two UTF-16 units, so with a limit of 3 the
    // text is "aa" plus one emoji: 3 characters but 4 units.
    const QString casiLleno(limite - 1, u'a');
    QApplication::clipboard()->setText(cara + cara);

    QString texto;
    if (variasLineas) {
        QPlainTextEdit caja;
        platform::ui::limitLength(&caja, limite);
        caja.setPlainText(casiLleno);
        // setPlainText() leaves the cursor at the start, whereas QLineEdit's setText() puts it at
        // the end.
        caja.moveCursor(QTextCursor::End);
        caja.paste();
        texto = caja.toPlainText();
    } else {
        QLineEdit caja;
        platform::ui::limitLength(&caja, limite);
        caja.setText(casiLleno);
        caja.paste();
        texto = caja.text();
    }
    QCOMPARE(texto, casiLleno + cara);

    testsupport::FreshDatabase bd;
    QVERIFY(bd.isValid());
    platform::db::Connection conexion;
    conexion.open(bd.connectionString());
    const qint32 clave = datosImpreso::insertar(conexion, u"datosA2"_s, {{u"OBSDOC"_s, texto}});
    // Reading the column through hex() yields the stored bytes themselves, so invalid UTF-8 cannot
    // be hidden by an earlier conversion to QString.
    const QByteArray bytes = QByteArray::fromHex(
        conexion.query(u"SELECT hex(OBSDOC) AS h FROM datosA2 WHERE Clave = :Clave"_s, {{u":Clave"_s, clave}})
            .first()
            .text(u"h"_s)
            .toLatin1());
    conexion.close();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString guardado = utf8(bytes);
    QVERIFY(!utf8.hasError());
    QCOMPARE(platform::ui::characterCount(guardado), limite);
    QCOMPARE(guardado, texto);
}

QTEST_MAIN(TestCaracteresEnElLimite)
#include "tst_caracteresEnElLimite.moc"
