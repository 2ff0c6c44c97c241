#include "tests/shell/tst_copia.h"

using namespace pruebasCopia;

// What a restore replaces is kept first exactly as it was, and a backup never replaces an earlier
// one unasked.

namespace {

enum class Sustituida { Vacia, CabeceraDanada, Truncada, Sana };

} // namespace

void TestCopia::restauracionGuardaLaSustituidaTalCual_data()
{
    QTest::addColumn<int>("sustituida");
    QTest::newRow("a zero-byte file") << int(Sustituida::Vacia);
    QTest::newRow("a damaged first page") << int(Sustituida::CabeceraDanada);
    QTest::newRow("a file cut short") << int(Sustituida::Truncada);
    QTest::newRow("a sound database with newer work") << int(Sustituida::Sana);
}

// The kept file is the replaced one to the byte (no page written into an empty file first, no
// journal made up beside it), and the backup is what the database holds afterwards.
void TestCopia::restauracionGuardaLaSustituidaTalCual()
{
    QFETCH(int, sustituida);

    const Estados estados = copiarYCambiar();
    QByteArray antes = estados.baseActual;
    switch (Sustituida(sustituida)) {
    case Sustituida::Vacia:
        antes.clear();
        break;
    case Sustituida::CabeceraDanada:
        antes = QByteArray(100, 'Z') + antes.mid(100);
        break;
    case Sustituida::Truncada:
        antes = antes.left(antes.size() / 3);
        break;
    case Sustituida::Sana:
        break;
    }
    QVERIFY(escribir(baseDatos(), antes));
    const QString carpeta = m_datos->filePath(QStringLiteral("sustituidas/"));

    const QString guardada = copiaSeguridad::restaurarCopia(
        carpetaCopias() + QStringLiteral("copia.mee"), Elementos::SoloBD, baseDatos(), m_carpeta->iniPath(), carpeta);

    QCOMPARE(contenido(guardada), antes);
    QCOMPARE(QDir(carpeta).entryList(QDir::Files | QDir::Hidden), QStringList {QFileInfo(guardada).fileName()});
    QCOMPARE(filas(baseDatos()), estados.filasCopia);
}

// A restore over a zero-byte file that cannot keep it first stops with the file still empty: the
// message's "nothing was changed" holds to the byte.
void TestCopia::restauracionSobreVaciaQueFallaNoLaToca()
{
    copiarYCambiar();
    QVERIFY(escribir(baseDatos(), QByteArray()));
    // No folder can be made under a file: the copy of the replaced database fails.
    const QString carpeta = m_carpeta->iniPath() + QStringLiteral("/sustituidas/");

    QVERIFY_THROWS_EXCEPTION(platform::Error,
                             copiaSeguridad::restaurarCopia(carpetaCopias() + QStringLiteral("copia.mee"),
                                                            Elementos::SoloBD, baseDatos(), m_carpeta->iniPath(),
                                                            carpeta));

    QCOMPARE(QFileInfo(baseDatos()).size(), 0);
    QVERIFY(!QFileInfo::exists(baseDatos() + QStringLiteral("-journal")));
}

void TestCopia::ventanaCopiaNoSustituyeSinPreguntar_data()
{
    QTest::addColumn<bool>("sustituir");
    QTest::newRow("No keeps the earlier backup") << false;
    QTest::newRow("Yes replaces it") << true;
}

// Two backups from the window: the proposed names carry the time, so that each day's backups are
// kept apart; one under the name of an earlier one asks first, and No keeps the earlier one to the
// byte, with the name box ready for another name.
void TestCopia::ventanaCopiaNoSustituyeSinPreguntar()
{
    QFETCH(bool, sustituir);

    abrirMenu();
    QWidget* ventana = abrirCopia();
    QVERIFY(ventana);
    auto* nombre = control<QLineEdit>(ventana, "txt_NombreCopia");
    const QRegularExpression propuesto(QStringLiteral("^PlanoraBrenix - .+ - \\d\\d\\.\\d\\d$"));
    QVERIFY2(propuesto.match(nombre->text()).hasMatch(), qPrintable(nombre->text()));
    control<QLabel>(ventana, "lbl_RutaCopia")->setText(carpetaCopias());
    nombre->setText(QStringLiteral("lunes"));

    ScopedDialogs dialogos;
    const QString hecha = QStringLiteral("Copia de seguridad realizada correctamente en: ") + carpetaCopias();
    dialogos->expectMessage(Button::Ok, hecha);
    clic(ventana, "cmd_IniciarCopia");
    QVERIFY(dialogos->verifyAllConsumed());
    const QString primera = carpetaCopias() + QStringLiteral("lunes.mee");
    const QByteArray copiaAnterior = contenido(primera);
    const QStringList filasAnteriores = filas(primera);

    modificar(baseDatos());
    dialogos->expectMessage(sustituir ? Button::Yes : Button::No,
                            QStringLiteral("Ya existe una copia de seguridad llamada 'lunes.mee'"));
    if (sustituir)
        dialogos->expectMessage(Button::Ok, hecha);
    clic(ventana, "cmd_IniciarCopia");
    QVERIFY(dialogos->verifyAllConsumed());

    if (sustituir) {
        QCOMPARE(filas(primera), filas(baseDatos()));
        QVERIFY(filas(primera) != filasAnteriores);
        return;
    }
    QCOMPARE(contenido(primera), copiaAnterior);
    QTRY_VERIFY(nombre->hasFocus());
    // Under another name, both are kept.
    nombre->setText(QStringLiteral("lunes tarde"));
    dialogos->expectMessage(Button::Ok, hecha);
    clic(ventana, "cmd_IniciarCopia");
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(contenido(primera), copiaAnterior);
    QCOMPARE(filas(carpetaCopias() + QStringLiteral("lunes tarde.mee")), filas(baseDatos()));
}

void TestCopia::ventanaCopiaNoSustituyeLaCopiaIniSinPreguntar_data()
{
    QTest::addColumn<QByteArray>("anterior"); // the "inicio.ini.bak" already in the folder; empty: the current one
    QTest::addColumn<Button>("respuesta"); // Button::None: no question
    const QByteArray otra = "[Opciones]\r\ninicio=1\r\ncopia=1\r\n[BD]\r\nruta=/srv/planora/otra/\r\n";
    QTest::newRow("No keeps the earlier one to the byte and makes no backup") << otra << Button::No;
    QTest::newRow("Yes replaces it with the current configuration") << otra << Button::Yes;
    QTest::newRow("the same configuration is replaced without a question") << QByteArray() << Button::None;
}

// The configuration copy that the earlier backups of a folder are restored with is replaced only
// when the user says so, as a backup of the same name is.
void TestCopia::ventanaCopiaNoSustituyeLaCopiaIniSinPreguntar()
{
    QFETCH(QByteArray, anterior);
    QFETCH(Button, respuesta);

    abrirMenu();
    QWidget* ventana = abrirCopia();
    QVERIFY(ventana);
    control<QLabel>(ventana, "lbl_RutaCopia")->setText(carpetaCopias());
    control<QLineEdit>(ventana, "txt_NombreCopia")->setText(QStringLiteral("martes"));
    const QByteArray actual = contenido(m_sesion->ini().ruta());
    QVERIFY(!actual.isEmpty());
    const QString copiaIni = carpetaCopias() + copiaSeguridad::NombreCopiaIni;
    const QByteArray previa = anterior.isEmpty() ? actual : anterior;
    {
        QFile fichero(copiaIni);
        QVERIFY(fichero.open(QIODevice::WriteOnly));
        QCOMPARE(fichero.write(previa), previa.size());
    }

    ScopedDialogs dialogos;
    if (respuesta != Button::None)
        dialogos->expectMessage(respuesta,
                                QStringLiteral("Ya existe una copia de la configuración ('inicio.ini.bak') "
                                               "en el directorio elegido"));
    if (respuesta != Button::No)
        dialogos->expectMessage(Button::Ok,
                                QStringLiteral("Copia de seguridad realizada correctamente en: ") + carpetaCopias());
    clic(ventana, "cmd_IniciarCopia");
    QVERIFY(dialogos->verifyAllConsumed());

    const QString copia = carpetaCopias() + QStringLiteral("martes.mee");
    if (respuesta == Button::No) {
        QCOMPARE(contenido(copiaIni), previa);
        QVERIFY(!QFile::exists(copia));
        QCOMPARE(QDir(carpetaCopias()).entryList(QDir::Files | QDir::Hidden),
                 QStringList {copiaSeguridad::NombreCopiaIni});
        QTRY_VERIFY(control<QPushButton>(ventana, "cmd_Cambiar")->hasFocus());
        return;
    }
    // The configuration as it is now, which notes the folder of this backup.
    QCOMPARE(contenido(copiaIni), contenido(m_sesion->ini().ruta()));
    QCOMPARE(m_sesion->ini().leer(copiaSeguridad::claveCarpetaCopias), carpetaCopias());
    QCOMPARE(filas(copia), filas(baseDatos()));
}

// The restore's picker opens where this workstation made its last backup (the documents folder's
// default before any).
void TestCopia::restaurarAbreDondeSeHizoLaCopia()
{
    abrirMenu();
    ScopedDialogs dialogos;
    QWidget* restaurar = abrirRestaurar();
    QVERIFY(restaurar);
    dialogos->expectOpenFile(QString(), QStringLiteral("Seleccione la copia de seguridad que desee restaurar"));
    clic(restaurar, "cmd_Buscar");
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->pickerStarts().constLast(), QString());

    QWidget* ventana = abrirCopia();
    QVERIFY(ventana);
    control<QLabel>(ventana, "lbl_RutaCopia")->setText(carpetaCopias());
    control<QLineEdit>(ventana, "txt_NombreCopia")->setText(QStringLiteral("miércoles"));
    dialogos->expectMessage(Button::Ok, QStringLiteral("Copia de seguridad realizada correctamente en: "));
    clic(ventana, "cmd_IniciarCopia");
    QVERIFY(dialogos->verifyAllConsumed());
    restaurar = abrirRestaurar();
    QVERIFY(restaurar);
    dialogos->expectOpenFile(carpetaCopias() + QStringLiteral("miércoles.mee"));
    clic(restaurar, "cmd_Buscar");
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->pickerStarts().constLast(), carpetaCopias());
    QCOMPARE(control<QLineEdit>(restaurar, "txt_NombreCopia")->text(),
             carpetaCopias() + QStringLiteral("miércoles.mee"));
}
