/*
 * Checks that a text with an unpaired UTF-16 surrogate is refused before anything is stored, and
 * that whole text is stored as valid UTF-8. init gives every data row an empty table T and cleanup
 * closes the connection, so that the next init can open it again.
 */
#include "platform/core/error.h"
#include "platform/db/connection.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Text reaches the database in whole characters: half of a UTF-16 pair is refused, never stored.
class TestCaracteres : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void textoGuardado_data();
    void textoGuardado();

private:
    // The folder lasts for all rows, which is why init removes the file left by the row before.
    // Declared first, it is destroyed after the connection.
    QTemporaryDir m_carpeta;
    platform::db::Connection m_conexion;
};

void TestCaracteres::init()
{
    QVERIFY(m_carpeta.isValid());
    const QString fichero = m_carpeta.filePath(u"prueba.qst"_s);
    QFile::remove(fichero);
    // Opening needs an existing file; an empty one is an empty database.
    QFile vacio(fichero);
    QVERIFY(vacio.open(QIODevice::WriteOnly));
    vacio.close();
    m_conexion.open(platform::db::connectionStringFor(fichero));
    m_conexion.execute(u"CREATE TABLE T (Texto TEXT)"_s);
}

void TestCaracteres::cleanup()
{
    m_conexion.close();
}

void TestCaracteres::textoGuardado_data()
{
    // U+1F600 lies beyond 16 bits, so it takes two QChars: at(0) is the high half D83D and at(1)
    // the low half DE00.
    const QString cara = u"😀"_s;
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("guardado");
    QTest::newRow("emoji entero") << u"ab"_s + cara << true;
    QTest::newRow("solo la mitad alta al final") << u"ab"_s + cara.at(0) << false;
    QTest::newRow("solo la mitad baja al principio") << QString(cara.at(1)) + u"ab"_s << false;
    QTest::newRow("mitades al revés") << QString(cara.at(1)) + cara.at(0) << false;
    QTest::newRow("acentos y eñes") << u"año ñú €"_s << true;
}

void TestCaracteres::textoGuardado()
{
    QFETCH(QString, texto);
    QFETCH(bool, guardado);
    const auto insertar = [&] {
        m_conexion.execute(u"INSERT INTO T (Texto) VALUES (:Texto)"_s, {{u":Texto"_s, texto}});
    };
    if (!guardado) {
        // This must come before the insert; the test also fails if the message never arrives.
        QTest::ignoreMessage(QtCriticalMsg, "Refused to store a text holding half a character (parameter 1)");
        QVERIFY_THROWS_EXCEPTION(platform::Error, insertar());
        QCOMPARE(m_conexion.query(u"SELECT COUNT(*) AS n FROM T"_s).first().value(u"n"_s).toInt(), 0);
        return;
    }
    insertar();
    // The stored bytes are valid UTF-8 and read back as they went in.
    const QByteArray bytes
        = QByteArray::fromHex(m_conexion.query(u"SELECT hex(Texto) AS h FROM T"_s).first().text(u"h"_s).toLatin1());
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder works only when its result is converted to QString, so the type must be spelled
    // out: with auto, hasError would be asked before any decoding.
    const QString leido = utf8(bytes);
    QVERIFY(!utf8.hasError());
    QCOMPARE(leido, texto);
}

QTEST_GUILESS_MAIN(TestCaracteres)
#include "tst_caracteres.moc"
