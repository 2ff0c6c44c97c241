/*
 * Exercises two things: the conversion of text to a 16-bit integer and the error log that
 * registrarError keeps in Logs/Log.txt. Each test reads its rows from the function of the same
 * name ending in _data. The log tests call registrarError and then read the file back, checking
 * the exact lines of a block, the message shown with it, the size at which the file starts afresh
 * and what happens when the Logs folder is missing or is a file. They work in the folder held by
 * m_programa, and compare the whole file, so they need a log without earlier blocks.
 */
#include "base/conversiones.h"
#include "base/registroErrores.h"
#include "tests/shell/tst_inicio.h"

using namespace pruebasInicio;

// ---- conversion of "inicio" ----

void TestInicio::aEntero16_data()
{
    // An error of 0 marks a row that must convert. In the other rows valor is only a filler,
    // because the test then looks at the error alone.
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("valor");
    QTest::addColumn<int>("error");

    QTest::newRow("uno") << "1" << 1 << 0;
    QTest::newRow("cero") << "0" << 0 << 0;
    QTest::newRow("blancos alrededor") << " 1 " << 1 << 0;
    QTest::newRow("signo menos") << "-5" << -5 << 0;
    // The sign may be separated from its digits, so "+ 7" gives 7.
    QTest::newRow("signo más y blanco") << "+ 7" << 7 << 0;
    QTest::newRow("máximo") << "32767" << 32767 << 0;
    QTest::newRow("mínimo") << "-32768" << -32768 << 0;
    QTest::newRow("decimal hacia arriba") << "1,6" << 2 << 0;
    // Ties go to the even neighbour. This row and the next are needed together: rounding halves up
    // would give 3 and 4, dropping the decimals 2 and 3, and only half-to-even gives 2 and 4.
    QTest::newRow("medio hacia el par de abajo") << "2,5" << 2 << 0;
    QTest::newRow("medio hacia el par de arriba") << "3,5" << 4 << 0;
    QTest::newRow("vacío") << "" << 0 << int(platform::errors::TypeMismatch);
    QTest::newRow("sólo blancos") << "   " << 0 << int(platform::errors::TypeMismatch);
    QTest::newRow("letras") << "abc" << 0 << int(platform::errors::TypeMismatch);
    QTest::newRow("número y letras") << "1a" << 0 << int(platform::errors::TypeMismatch);
    QTest::newRow("sólo signo") << "-" << 0 << int(platform::errors::TypeMismatch);
    // Text that is a number but does not fit in qint16 must report Overflow, while text that is no
    // number reports TypeMismatch.
    QTest::newRow("uno por encima del máximo") << "32768" << 0 << int(platform::errors::Overflow);
    QTest::newRow("uno por debajo del mínimo") << "-32769" << 0 << int(platform::errors::Overflow);
    // Four hundred nines are beyond even the range of a double, about 1.8e308, and must still end
    // as an overflow instead of a type mismatch.
    QTest::newRow("enorme") << QString(400, QLatin1Char('9')) << 0 << int(platform::errors::Overflow);
}

void TestInicio::aEntero16()
{
    QFETCH(QString, texto);
    QFETCH(int, valor);
    QFETCH(int, error);

    // Empty means that nothing was thrown, which keeps success apart from an exception that
    // carries number 0.
    std::optional<int> numeroError;
    QString descripcion;
    qint16 resultado = 0;
    try {
        resultado = modFunciones::aEntero16(texto);
    } catch (const platform::Error& e) {
        numeroError = e.number();
        descripcion = e.description();
    }
    if (error == 0) {
        QVERIFY2(!numeroError, qPrintable(descripcion));
        QCOMPARE(int(resultado), valor);
    } else {
        QVERIFY(numeroError);
        QCOMPARE(*numeroError, error);
        // Any expected error other than Overflow is compared with the type mismatch text, so a row
        // with a third error number needs its own text here.
        QCOMPARE(descripcion,
                 error == platform::errors::Overflow ? QStringLiteral("Desbordamiento")
                                                     : QStringLiteral("No coinciden los tipos"));
    }
}

// ---- error log ----

void TestInicio::registrarError_bloque_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("descripcion");
    QTest::addColumn<QString>("comentario");
    QTest::addColumn<QString>("procedimiento");
    QTest::addColumn<int>("linea");
    QTest::addColumn<bool>("mostrar");

    QTest::newRow("base de datos ocupada, sin línea, en silencio")
        << int(platform::errors::DatabaseBusy) << "La base de datos está en uso" << comentarioOcupada << "compactarBD"
        << 0 << false;
    QTest::newRow("desbordamiento mostrado") << 6 << "Desbordamiento"
                                             << "Planora"
                                             << "comprobarBD" << 120 << true;
    // Empty texts leave their labels in place, so the block keeps its twelve lines and
    // "Descripción: " ends in its space.
    QTest::newRow("textos vacíos") << 0 << ""
                                   << ""
                                   << "" << 10 << true;
}

void TestInicio::registrarError_bloque()
{
    QFETCH(int, numero);
    QFETCH(QString, descripcion);
    QFETCH(QString, comentario);
    QFETCH(QString, procedimiento);
    QFETCH(int, linea);
    QFETCH(bool, mostrar);
    // The expectation is set before the call because registrarError has already shown its message
    // when it returns.
    ScopedDialogs dialogos;
    if (mostrar)
        dialogos->expectMessage(Button::Ok, QStringLiteral("Procedimiento: ") + procedimiento);

    modFunciones::registrarError(numero, descripcion, comentario, QStringLiteral("frmInicio"), procedimiento, linea,
                                 mostrar);

    const QString texto = log();
    const QString asteriscos(70, QLatin1Char('*'));
    const QStringList lineas = texto.split(QStringLiteral("\r\n"));
    QCOMPARE(lineas.size(), 13); // twelve lines, each ending in CR LF
    QCOMPARE(lineas.at(0), asteriscos);
    QCOMPARE(lineas.at(1), QStringLiteral("Se ha producido el siguiente error: "));
    QCOMPARE(lineas.at(2), QString());
    QCOMPARE(lineas.at(3), QStringLiteral("Formulario: frmInicio"));
    QCOMPARE(lineas.at(4), QStringLiteral("Procedimiento: ") + procedimiento);
    QCOMPARE(lineas.at(5), QStringLiteral("Linea: %1").arg(linea));
    QCOMPARE(lineas.at(6), QStringLiteral("Número: %1").arg(numero));
    QCOMPARE(lineas.at(7), QStringLiteral("Descripción: ") + descripcion);
    // Date and time come from the clock, so only their shape is checked: two-digit fields and a
    // four-digit year.
    QVERIFY2(QRegularExpression(QStringLiteral(R"(^Día: \d\d/\d\d/\d{4}$)")).match(lineas.at(8)).hasMatch(),
             qPrintable(lineas.at(8)));
    QVERIFY2(QRegularExpression(QStringLiteral(R"(^Hora: \d\d:\d\d:\d\d$)")).match(lineas.at(9)).hasMatch(),
             qPrintable(lineas.at(9)));
    QCOMPARE(lineas.at(10), QStringLiteral("Comentario: ") + comentario);
    QCOMPARE(lineas.at(11), asteriscos);
    QCOMPARE(lineas.at(12), QString());

    if (mostrar) {
        QCOMPARE(dialogos->shown().size(), 1);
        const platform::ui::Message& mensaje = dialogos->shown().first();
        // The message carries the whole block, down to the final CR LF. Comparing it with the full
        // file works because this is the only block written.
        QCOMPARE(mensaje.text, texto);
        QCOMPARE(mensaje.title, QStringLiteral("Aviso"));
        QCOMPARE(mensaje.buttons, Buttons::Ok);
        QCOMPARE(mensaje.icon, Icon::None);
    } else {
        QCOMPARE(dialogos->shown().size(), 0);
    }
}

void TestInicio::registrarError_tamano_data()
{
    QTest::addColumn<qint64>("tamanoPrevio"); // -1: no file
    QTest::addColumn<bool>("anadido");

    QTest::newRow("sin fichero") << qint64(-1) << false;
    QTest::newRow("fichero vacío") << qint64(0) << true;
    // The limit is inclusive: at 2,000,000 bytes the block is appended, and one byte more makes
    // the file start again.
    QTest::newRow("exactamente 2.000.000 bytes") << qint64(2'000'000) << true;
    QTest::newRow("2.000.001 bytes") << qint64(2'000'001) << false;
}

void TestInicio::registrarError_tamano()
{
    QFETCH(qint64, tamanoPrevio);
    QFETCH(bool, anadido);
    const QString ruta = m_programa->filePath(QStringLiteral("Logs/Log.txt"));
    // The QFile lives only in this block, so its destructor flushes and closes it before
    // registrarError looks at the size.
    if (tamanoPrevio >= 0) {
        QFile previo(ruta);
        QVERIFY(previo.open(QIODevice::WriteOnly));
        QCOMPARE(previo.write(QByteArray(tamanoPrevio, 'x')), tamanoPrevio);
    }

    modFunciones::registrarError(53, QStringLiteral("No se ha encontrado el archivo"), QStringLiteral("Planora"),
                                 QStringLiteral("modFunciones"), QStringLiteral("prueba"), 0, false);

    const QByteArray contenido = leerFichero(ruta);
    const qsizetype inicioBloque = contenido.indexOf('*');
    // The filler has no asterisks, so the first one marks where the block starts: at 2,000,000
    // when it was appended, at 0 when the old content was dropped.
    QCOMPARE(inicioBloque, anadido ? tamanoPrevio : 0);
    QCOMPARE(bloques(QString::fromUtf8(contenido)), 1);
    QVERIFY(contenido.endsWith(QByteArray(70, '*') + "\r\n"));
}

void TestInicio::registrarError_carpetaLogs_data()
{
    QTest::addColumn<bool>("logsEsFichero");
    QTest::addColumn<bool>("mostrar");

    QTest::newRow("falta la carpeta Logs") << false << true;
    QTest::newRow("Logs no es una carpeta, mostrado") << true << true;
    QTest::newRow("Logs no es una carpeta, en silencio") << true << false;
}

void TestInicio::registrarError_carpetaLogs()
{
    QFETCH(bool, logsEsFichero);
    QFETCH(bool, mostrar);
    const QString logs = m_programa->filePath(QStringLiteral("Logs"));
    // The folder has to go in both cases: either registrarError must create it again, or a file
    // takes its name.
    QVERIFY(QDir(logs).removeRecursively());
    if (logsEsFichero) {
        QFile fichero(logs);
        QVERIFY(fichero.open(QIODevice::WriteOnly));
    }
    ScopedDialogs dialogos;
    if (mostrar)
        dialogos->expectMessage(Button::Ok, QStringLiteral("Descripción: Permiso denegado"));

    modFunciones::registrarError(70, QStringLiteral("Permiso denegado"), QStringLiteral("Planora"),
                                 QStringLiteral("modFunciones"), QStringLiteral("prueba"), 30, mostrar);

    // With a file in the place of the folder no block can be written, yet the call must not throw
    // and the message still appears when it was asked for.
    QCOMPARE(bloques(log()), logsEsFichero ? 0 : 1);
    QCOMPARE(dialogos->shown().size(), mostrar ? 1 : 0);
}
