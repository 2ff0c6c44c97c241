#include "base/busquedas.h"
#include "base/comprobaciones.h"
#include "base/modFunciones.h"
#include "base/procedimiento.h"
#include "platform/core/error.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/maskeddateedit.h"
#include "resources/imagenes.h"
#include "shell/documentos.h"
#include "shell/frmMenu.h"
#include "shell/integracion.h"
#include "tests/support/gui.h"
#include "tests/support/programfolder.h"
#include "tests/support/scripteddialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

#include <memory>

using platform::ui::Button;
using testsupport::pulsarTeclas;
using testsupport::ScopedDialogs;
using testsupport::triggerAction;

namespace {

const QString CRLF = QStringLiteral("\r\n");

enum class Filtro { Numeros, LetrasNumeros };
// How text reaches a filtered box.
enum class Via { Tecleado, Pegado, MayusculasInsertar, Soltado };

const QString MensajeLongitud = CRLF + QStringLiteral("  - La longitud del CIF no es válida.") + CRLF
    + QStringLiteral("      * Ha de tener 9 caracteres (sin el separador entre la letra y el número)") + CRLF
    + QStringLiteral("      * O bien 10 caracteres (si se incluye el guión separador entre la letra y el número)");

const QString MensajePrimeraLetra = CRLF
    + QStringLiteral("  - La primera letra no corresponde a un CIF válido o no es una letra.") + CRLF + CRLF
    + QStringLiteral("  - Los caracteres válidos son:") + CRLF + QStringLiteral("      * A - Sociedad Anónima") + CRLF
    + QStringLiteral("      * B - Sociedad de responsabilidad limitada") + CRLF
    + QStringLiteral("      * C - Sociedad colectiva") + CRLF + QStringLiteral("      * D - Sociedad comanditaria")
    + CRLF + QStringLiteral("      * E - Comunidad de bienes") + CRLF
    + QStringLiteral("      * F - Sociedad cooperativa") + CRLF + QStringLiteral("      * G - Asociación") + CRLF
    + QStringLiteral("      * H - Comunidad de propietarios") + CRLF + QStringLiteral("      * K - Formato antiguo")
    + CRLF + QStringLiteral("      * L - Formato antiguo") + CRLF + QStringLiteral("      * M - Formato antiguo") + CRLF
    + QStringLiteral("      * N - Formato antiguo") + CRLF + QStringLiteral("      * P - Corporación local") + CRLF
    + QStringLiteral("      * Q - Organismo autónomo") + CRLF
    + QStringLiteral("      * S - Órgano de la administración");

QString mensajeControl(const char* aparece, const char* cifra, const char* letra)
{
    return CRLF + QStringLiteral("  - El dígito de control (último carácter del CIF) no es válido.") + CRLF
        + QStringLiteral("      * Aparece '%1' y debería ser '%2' ó '%3'")
              .arg(QLatin1String(aparece), QLatin1String(cifra), QLatin1String(letra));
}

const QString MensajeNoEncontrado = QStringLiteral(
    "No se ha podido encontrar el documento en la ruta indicada.\r\n"
    "Puede que haya sido borrado o cambiado de ubicación.\r\n"
    "Por favor, compruébelo e inténtelo de nuevo\r\n\r\n"
    "También puede copiar el documento a un ordenador que tenga instalado un visor de documentos PDF y abrirlo allí.");
const QString MensajeSinPrograma
    = QStringLiteral("No tiene ningún programa asociado con los ficheros de tipo '*.pdf'.\r\n"
                     "Por favor, instale uno (por ejemplo, Acrobat Reader) e inténtelo de nuevo.");
const QString MensajeAyuda = QStringLiteral("No se ha podido mostrar la ayuda. Por favor, inténtelo de nuevo");

void introducir(QLineEdit* caja, Via via, const QString& texto)
{
    switch (via) {
    case Via::Tecleado:
        pulsarTeclas(caja, texto);
        return;
    case Via::Pegado:
        // What the context menu's "Paste" runs.
        QApplication::clipboard()->setText(texto);
        caja->paste();
        return;
    case Via::MayusculasInsertar: {
        QApplication::clipboard()->setText(texto);
        QKeyEvent pulsada(QEvent::KeyPress, Qt::Key_Insert, Qt::ShiftModifier);
        QApplication::sendEvent(caja, &pulsada);
        return;
    }
    case Via::Soltado: {
        QMimeData datos;
        datos.setText(texto);
        // Dragged in and dropped past the end of the text.
        const QPoint final(caja->width() - 2, caja->height() / 2);
        QDragEnterEvent entrar(final, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(caja, &entrar);
        QDropEvent soltar(final, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(caja, &soltar);
        return;
    }
    }
}

QString leerLog(const testsupport::TemporaryProgramFolder& carpeta)
{
    QFile log(carpeta.filePath(QStringLiteral("Logs/Log.txt")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll());
}

// A child window whose closing check gives the answer it is built with.
class VentanaConCierre : public QWidget
{
public:
    explicit VentanaConCierre(bool aceptar)
        : m_aceptar(aceptar)
    { }

protected:
    void closeEvent(QCloseEvent* evento) override { evento->setAccepted(m_aceptar); }

private:
    bool m_aceptar;
};

} // namespace

Q_DECLARE_METATYPE(Filtro)
Q_DECLARE_METATYPE(procedimiento::Marco)
Q_DECLARE_METATYPE(Via)

class TestServicios : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void filtroCodigos_data();
    void filtroCodigos();
    void filtroEnCaja_data();
    void filtroEnCaja();

    void letraNIF_data();
    void letraNIF();
    void letraNIFDeNumeroNegativo();
    void cif_data();
    void cif();

    void fecha_data();
    void fecha();
    void validarFechaEnCaja_data();
    void validarFechaEnCaja();

    void busquedaEnLista_data();
    void busquedaEnLista();
    void busquedaEnListaOrdenada();
    void busquedaEnCombo_data();
    void busquedaEnCombo();

    void cargarPDF_data();
    void cargarPDF();
    void entradasDeDocumentos_data();
    void entradasDeDocumentos();
    void entradaDeAyuda_data();
    void entradaDeAyuda();
    void documentoDeAyuda();
    void carpetaDocumentos();

    void ejecutarProcedimiento_data();
    void ejecutarProcedimiento();
    void pregunta_data();
    void pregunta();
    void cerrarVentana_data();
    void cerrarVentana();
    void fijarMarco_data();
    void fijarMarco();

    void guiaDeIconos();
    void guiaDeIconosUnaSolaVez();
    void guiaDeIconosCentradaEnClienteMenor();

private:
    QLineEdit* cajaVisible();

    std::unique_ptr<testsupport::TemporaryProgramFolder> m_carpeta;
    std::unique_ptr<frmMenu> m_menu;
    std::unique_ptr<QWidget> m_ventana;
    modFunciones::ManejadorTerminar m_manejadorAnterior;
};

void TestServicios::init()
{
    m_carpeta = std::make_unique<testsupport::TemporaryProgramFolder>("[Opciones]\r\ninicio=1\r\ncopia=0\r\n");
    QVERIFY(m_carpeta->isValid());
    modFunciones::establecerCarpetaPrograma(m_carpeta->path());
    m_manejadorAnterior = modFunciones::establecerManejadorTerminar([] {});
}

void TestServicios::cleanup()
{
    m_ventana.reset();
    m_menu.reset();
    modFunciones::establecerManejadorTerminar(m_manejadorAnterior);
    m_carpeta.reset();
}

// Key filters.

void TestServicios::filtroCodigos_data()
{
    QTest::addColumn<Filtro>("filtro");
    QTest::addColumn<bool>("negativos");
    QTest::addColumn<bool>("decimales");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<int>("resultado");

    const auto fila = [](const QByteArray& caso, Filtro filtro, bool negativos, bool decimales, int codigo, bool pasa) {
        QTest::newRow(caso.constData()) << filtro << negativos << decimales << codigo << (pasa ? codigo : 0);
    };
    for (const Filtro filtro : {Filtro::Numeros, Filtro::LetrasNumeros}) {
        const bool letras = filtro == Filtro::LetrasNumeros;
        const auto nombre = [letras](const char* caso) {
            return QByteArray(letras ? "letters and digits: " : "digits: ") + caso;
        };
        fila(nombre("backspace with no flag"), filtro, false, false, 8, true);
        fila(nombre("backspace with both flags"), filtro, true, true, 8, true);
        fila(nombre("digit 0"), filtro, false, false, '0', true);
        fila(nombre("digit 9"), filtro, false, false, '9', true);
        fila(nombre("capital A"), filtro, false, false, 'A', letras);
        fila(nombre("capital Z"), filtro, false, false, 'Z', letras);
        fila(nombre("small a"), filtro, false, false, 'a', letras);
        fila(nombre("small z"), filtro, false, false, 'z', letras);
        fila(nombre("small n tilde"), filtro, true, true, 0xF1, false);
        fila(nombre("capital N tilde"), filtro, true, true, 0xD1, false);
        fila(nombre("a acute"), filtro, true, true, 0xE1, false);
        fila(nombre("blank"), filtro, true, true, ' ', false);
        fila(nombre("minus allowed"), filtro, true, false, '-', true);
        fila(nombre("minus not allowed"), filtro, false, true, '-', false);
        fila(nombre("comma allowed"), filtro, false, true, ',', true);
        fila(nombre("comma not allowed"), filtro, true, false, ',', false);
        fila(nombre("full stop even with decimals"), filtro, true, true, '.', false);
        fila(nombre("Enter"), filtro, true, true, 13, false);
        fila(nombre("Escape"), filtro, true, true, 27, false);
        fila(nombre("paste shortcut"), filtro, true, true, 22, false);
        fila(nombre("copy shortcut"), filtro, true, true, 3, false);
        fila(nombre("cut shortcut"), filtro, true, true, 24, false);
    }
}

void TestServicios::filtroCodigos()
{
    QFETCH(Filtro, filtro);
    QFETCH(bool, negativos);
    QFETCH(bool, decimales);
    QFETCH(int, codigo);
    QFETCH(int, resultado);

    // The result and the code handed in say the same.
    int tecla = codigo;
    const int devuelto = filtro == Filtro::Numeros ? modFunciones::admitirNumeros(tecla, negativos, decimales)
                                                   : modFunciones::admitirLetrasNumeros(tecla, negativos, decimales);
    QCOMPARE(devuelto, resultado);
    QCOMPARE(tecla, resultado);
}

QLineEdit* TestServicios::cajaVisible()
{
    m_ventana = std::make_unique<QWidget>();
    auto* caja = new QLineEdit(m_ventana.get());
    auto* otra = new QLineEdit(m_ventana.get());
    otra->setObjectName(QStringLiteral("otra"));
    auto* distribucion = new QVBoxLayout(m_ventana.get());
    distribucion->addWidget(caja);
    distribucion->addWidget(otra);
    m_ventana->resize(300, 80);
    m_ventana->show();
    m_ventana->activateWindow();
    return QTest::qWaitForWindowActive(m_ventana.get()) ? caja : nullptr;
}

void TestServicios::filtroEnCaja_data()
{
    QTest::addColumn<Filtro>("filtro");
    QTest::addColumn<bool>("negativos");
    QTest::addColumn<bool>("decimales");
    QTest::addColumn<Via>("via");
    QTest::addColumn<QString>("antes");
    // -1 selects the whole text first.
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("despues");

    const Filtro numeros = Filtro::Numeros;
    const Filtro letras = Filtro::LetrasNumeros;
    for (const Via via : {Via::Tecleado, Via::Pegado}) {
        const char* como = via == Via::Tecleado ? "typed" : "pasted";
        const auto nombre = [como](const char* caso) {
            return QByteArray(caso) + ", " + como;
        };
        QTest::newRow(nombre("digits keep only digits").constData())
            << numeros << false << false << via << "" << 0 << "12a3.4 5"
            << "12345";
        QTest::newRow(nombre("amount box keeps the comma").constData())
            << numeros << false << true << via << "" << 0 << "1.234,5-"
            << "1234,5";
        QTest::newRow(nombre("signed box keeps the minus sign").constData())
            << numeros << true << false << via << "" << 0 << "-12,5"
            << "-125";
        QTest::newRow(nombre("both flags keep minus and comma anywhere").constData())
            << numeros << true << true << via << "" << 0 << "1-2,,3"
            << "1-2,,3";
        QTest::newRow(nombre("code box keeps plain letters").constData())
            << letras << false << false << via << "" << 0 << "Ab1ñÑ áZ"
            << "Ab1Z";
        QTest::newRow(nombre("into the middle of the text").constData())
            << numeros << false << false << via << "1289" << 2 << "x3y4z"
            << "123489";
        QTest::newRow(nombre("over the whole text").constData())
            << numeros << false << false << via << "99" << -1 << "a7b"
            << "7";
        QTest::newRow(nombre("beside text the program set").constData())
            << numeros << false << true << via << "1.234,56" << 8 << "7x"
            << "1.234,567";
    }
    QTest::newRow("Shift+Insert pastes filtered")
        << numeros << false << false << Via::MayusculasInsertar << "1" << 1 << "4b5"
        << "145";
    QTest::newRow("dropped text is filtered") << numeros << false << false << Via::Soltado << "12" << 2 << "a4b5"
                                              << "1245";
    QTest::newRow("pasted text with nothing to keep leaves the box as it was")
        << numeros << false << false << Via::Pegado << "12" << 1 << "abc"
        << "12";
}

void TestServicios::filtroEnCaja()
{
    QFETCH(Filtro, filtro);
    QFETCH(bool, negativos);
    QFETCH(bool, decimales);
    QFETCH(Via, via);
    QFETCH(QString, antes);
    QFETCH(int, cursor);
    QFETCH(QString, entrada);
    QFETCH(QString, despues);

    QLineEdit* caja = cajaVisible();
    QVERIFY(caja);
    if (filtro == Filtro::Numeros)
        modFunciones::admitirNumeros(caja, negativos, decimales);
    else
        modFunciones::admitirLetrasNumeros(caja, negativos, decimales);
    // Text the program loads is not the user's typing: it stays as it is.
    caja->setText(antes);
    QCOMPARE(caja->text(), antes);
    caja->setFocus();
    if (cursor < 0)
        caja->selectAll();
    else
        caja->setCursorPosition(cursor);

    introducir(caja, via, entrada);
    QCOMPARE(caja->text(), despues);
}

// NIF and CIF.

void TestServicios::letraNIF_data()
{
    QTest::addColumn<qint32>("numero");
    QTest::addColumn<QString>("letra");

    QTest::newRow("0") << 0 << "T";
    QTest::newRow("23") << 23 << "T";
    QTest::newRow("1") << 1 << "R";
    QTest::newRow("22, the last letter of the table") << 22 << "E";
    QTest::newRow("12345678") << 12345678 << "Z";
    QTest::newRow("99999999") << 99999999 << "R";
    QTest::newRow("largest number") << qint32(2147483647) << "M";
    QTest::newRow("minus 23 leaves no remainder") << -23 << "T";
}

void TestServicios::letraNIF()
{
    QFETCH(qint32, numero);
    QFETCH(QString, letra);

    ScopedDialogs dialogos;
    QCOMPARE(modFunciones::calcularLetraNIF(numero), letra);
}

void TestServicios::letraNIFDeNumeroNegativo()
{
    ScopedDialogs dialogos;
    dialogos->expectMessage(Button::Ok, QStringLiteral("Procedimiento: calcularLetraNIF"));
    QCOMPARE(modFunciones::calcularLetraNIF(-1), QString());
    QVERIFY(dialogos->verifyAllConsumed());
    const QString log = leerLog(*m_carpeta);
    QVERIFY(log.contains(QStringLiteral("Formulario: modFunciones\r\n")));
    QVERIFY(log.contains(QStringLiteral("Procedimiento: calcularLetraNIF\r\n")));
    QVERIFY(log.contains(QStringLiteral("Número: 5\r\n")));
}

void TestServicios::cif_data()
{
    QTest::addColumn<QString>("cif");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<QString>("mensaje");

    QTest::newRow("control digit") << "B12345674" << true << QString();
    QTest::newRow("control letter") << "B1234567D" << true << QString();
    QTest::newRow("hyphen separator dropped") << "B-12345674" << true << QString();
    QTest::newRow("sum multiple of ten, letter J") << "A0000000J" << true << QString();
    QTest::newRow("sum multiple of ten, digit 0") << "A00000000" << true << QString();
    QTest::newRow("S with a digit") << "S12345674" << true << QString();
    QTest::newRow("second character a letter is dropped") << "BX12345674" << true << QString();
    QTest::newRow("blank separator dropped") << "B 12345674" << true << QString();
    QTest::newRow("small first letter") << "b12345674" << false << MensajePrimeraLetra;
    QTest::newRow("first letter I") << "I12345674" << false << MensajePrimeraLetra;
    QTest::newRow("first character a digit") << "912345674" << false << MensajePrimeraLetra;
    QTest::newRow("wrong control digit") << "B12345678" << false << mensajeControl("8", "4", "D");
    QTest::newRow("small control letter") << "B1234567d" << false << mensajeControl("d", "4", "D");
    QTest::newRow("wrong control for a zero sum") << "A0000000A" << false << mensajeControl("A", "0", "J");
    QTest::newRow("eight characters") << "B1234567" << false << MensajeLongitud;
    QTest::newRow("ten characters without separator") << "B123456789" << false << MensajeLongitud;
    QTest::newRow("empty") << "" << false << MensajeLongitud;
    QTest::newRow("one character") << "B" << false << MensajeLongitud;
    QTest::newRow("length checked before the first letter") << "b1234567" << false << MensajeLongitud;
}

void TestServicios::cif()
{
    QFETCH(QString, cif);
    QFETCH(bool, valido);
    QFETCH(QString, mensaje);

    ScopedDialogs dialogos;
    if (!valido)
        dialogos->expectMessage(Button::Ok);
    QCOMPARE(modFunciones::validarCIF(cif), valido);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().size(), valido ? 0 : 1);
    if (valido)
        return;
    const platform::ui::Message& mostrado = dialogos->shown().first();
    QCOMPARE(mostrado.text, mensaje);
    QCOMPARE(mostrado.title, QStringLiteral("Aviso"));
    QCOMPARE(mostrado.icon, platform::ui::Icon::Exclamation);
    QCOMPARE(mostrado.buttons, platform::ui::Buttons::Ok);
}

// Dates.

void TestServicios::fecha_data()
{
    QTest::addColumn<QString>("fecha");
    QTest::addColumn<QString>("mensaje"); // empty: valid

    const QString completar = QStringLiteral("Por favor, complete todos los datos de la fecha");
    const QString anio = QStringLiteral("El año ha de estar comprendido entre 1950 y 2100");
    const QString mes = QStringLiteral("El mes no es válido. Inserte un mes entre 1 y 12");
    const auto dia = [](int ultimo) {
        return QStringLiteral("El día del mes no es válido. Inserte un día entre 1 y %1").arg(ultimo);
    };

    QTest::newRow("29 February of a leap century") << "29/02/2000" << QString();
    QTest::newRow("29 February 2100 is no leap day") << "29/02/2100" << dia(28);
    QTest::newRow("29 February of a leap year") << "29/02/2004" << QString();
    QTest::newRow("29 February of a common year") << "29/02/2003" << dia(28);
    QTest::newRow("31 April") << "31/04/2005" << dia(30);
    QTest::newRow("30 April") << "30/04/2005" << QString();
    QTest::newRow("31 December 2100") << "31/12/2100" << QString();
    QTest::newRow("32 January") << "32/01/2005" << dia(31);
    QTest::newRow("day 0") << "00/01/2005" << dia(31);
    QTest::newRow("month 13") << "01/13/2005" << mes;
    QTest::newRow("month 0") << "01/00/2005" << mes;
    QTest::newRow("1 January 1950") << "01/01/1950" << QString();
    QTest::newRow("year 1949") << "01/01/1949" << anio;
    QTest::newRow("year 2101") << "01/01/2101" << anio;
    QTest::newRow("eight characters") << "1/1/2005" << completar;
    QTest::newRow("eleven characters") << "01/01/2005 " << completar;
    QTest::newRow("empty") << "" << completar;
    QTest::newRow("checks stop at the year") << "31/02/1900" << anio;
    QTest::newRow("prompt characters read as the leading digit") << "1_/1_/2004" << QString();
    QTest::newRow("day and month still blank") << "__/__/2004" << mes;
    QTest::newRow("untouched box") << "__/__/____" << anio;
    QTest::newRow("separators are not examined") << "15.06-2005" << QString();
}

void TestServicios::fecha()
{
    QFETCH(QString, fecha);
    QFETCH(QString, mensaje);

    ScopedDialogs dialogos;
    if (!mensaje.isEmpty())
        dialogos->expectMessage(Button::Ok);
    QCOMPARE(modFunciones::isFecha(fecha), mensaje.isEmpty());
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().size(), mensaje.isEmpty() ? 0 : 1);
    if (mensaje.isEmpty())
        return;
    QCOMPARE(dialogos->shown().first().text, mensaje);
    QCOMPARE(dialogos->shown().first().title, QStringLiteral("Aviso"));
    QCOMPARE(dialogos->shown().first().icon, platform::ui::Icon::Exclamation);
}

void TestServicios::validarFechaEnCaja_data()
{
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<bool>("valida");
    QTest::addColumn<QString>("mensaje");

    QTest::newRow("untouched box") << "" << true << QString();
    QTest::newRow("complete date") << "15062005" << true << QString();
    QTest::newRow("day missing from April")
        << "31042005" << false << "El día del mes no es válido. Inserte un día entre 1 y 30";
    QTest::newRow("half typed") << "1504" << false << "El año ha de estar comprendido entre 1950 y 2100";
}

void TestServicios::validarFechaEnCaja()
{
    QFETCH(QString, tecleado);
    QFETCH(bool, valida);
    QFETCH(QString, mensaje);

    m_ventana = std::make_unique<QWidget>();
    auto* caja = new platform::ui::MaskedDateEdit(m_ventana.get());
    auto* otra = new QLineEdit(m_ventana.get());
    auto* distribucion = new QVBoxLayout(m_ventana.get());
    distribucion->addWidget(caja);
    distribucion->addWidget(otra);
    m_ventana->show();
    m_ventana->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_ventana.get()));
    caja->setFocus();
    caja->setCursorPosition(0);
    QTest::keyClicks(caja, tecleado);
    const QString mostrado = caja->maskedText();
    otra->setFocus();
    QTRY_VERIFY(otra->hasFocus());

    ScopedDialogs dialogos;
    if (!valida)
        dialogos->expectMessage(Button::Ok, mensaje);
    QCOMPARE(modFunciones::validarFecha(caja), valida);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().size(), valida ? 0 : 1);
    // The check changes only the selection and the focus.
    QCOMPARE(caja->maskedText(), mostrado);
    if (valida) {
        QVERIFY(otra->hasFocus());
        return;
    }
    QTRY_VERIFY(caja->hasFocus());
    QCOMPARE(caja->selectionStart(), 0);
    QCOMPARE(caja->selectedText().size(), mostrado.size());
}

// Lookups.

void TestServicios::busquedaEnLista_data()
{
    QTest::addColumn<QStringList>("claves"); // "-" is a row without a key
    QTest::addColumn<QString>("buscada");
    QTest::addColumn<int>("posicion");

    QTest::newRow("first row") << QStringList {"K12", "K7"} << "K12" << 1;
    QTest::newRow("last row") << QStringList {"K12", "K7", "K3"} << "K3" << 3;
    QTest::newRow("keys differing in case are equal") << QStringList {"K5", "K12"} << "k12" << 2;
    QTest::newRow("absent key") << QStringList {"K5", "K12"} << "K1" << -1;
    QTest::newRow("code is no prefix match") << QStringList {"K123"} << "K12" << -1;
    QTest::newRow("empty list") << QStringList {} << "K1" << -1;
    QTest::newRow("shared key gives the first row") << QStringList {"K2", "K9", "K9"} << "K9" << 2;
    QTest::newRow("row without a key has the empty key") << QStringList {"K2", "-"} << "" << 2;
}

void TestServicios::busquedaEnLista()
{
    QFETCH(QStringList, claves);
    QFETCH(QString, buscada);
    QFETCH(int, posicion);

    QStandardItemModel modelo(0, 2);
    for (const QString& clave : std::as_const(claves)) {
        auto* nombre = new QStandardItem(QStringLiteral("Nombre"));
        if (clave != QLatin1String("-"))
            nombre->setData(clave, modFunciones::RolClave);
        modelo.appendRow({nombre, new QStandardItem(QStringLiteral("otra columna"))});
    }
    QTreeView lista;
    lista.setModel(&modelo);

    QCOMPARE(modFunciones::getPosicionElementoEnLista(&lista, buscada), posicion);
    QCOMPARE(modFunciones::estaEnListview(&lista, buscada), posicion != -1);
    QCOMPARE(modFunciones::getPosicionElementoEnLista(&modelo, buscada), posicion);
}

void TestServicios::busquedaEnListaOrdenada()
{
    // A sorted list answers with the position it shows.
    QStandardItemModel modelo;
    for (const char* nombre : {"Zapata", "Alonso", "Martín"}) {
        auto* fila = new QStandardItem(QString::fromUtf8(nombre));
        fila->setData(QStringLiteral("K") + QString::fromUtf8(nombre), modFunciones::RolClave);
        modelo.appendRow(fila);
    }
    QSortFilterProxyModel ordenada;
    ordenada.setSourceModel(&modelo);
    QTreeView lista;
    lista.setModel(&ordenada);
    lista.sortByColumn(0, Qt::AscendingOrder);
    QCOMPARE(modFunciones::getPosicionElementoEnLista(&lista, QStringLiteral("KZapata")), 3);
    QCOMPARE(modFunciones::getPosicionElementoEnLista(&lista, QStringLiteral("KALONSO")), 1);
}

void TestServicios::busquedaEnCombo_data()
{
    QTest::addColumn<QStringList>("entradas");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("indice");

    QTest::newRow("first entry") << QStringList {"Obra nueva", "Reforma"} << "Obra nueva" << 0;
    QTest::newRow("small letters found by capitals") << QStringList {"obra", "reforma"} << "REFORMA" << 1;
    QTest::newRow("accented capitals") << QStringList {"Ampliación"} << "AMPLIACIÓN" << 0;
    QTest::newRow("blanks around make a different text") << QStringList {" Reforma", "Reforma "} << "Reforma" << -1;
    QTest::newRow("absent text") << QStringList {"Obra"} << "Reforma" << -1;
    QTest::newRow("empty combo") << QStringList {} << "" << -1;
    QTest::newRow("repeated entry gives the first") << QStringList {"A", "B", "b"} << "B" << 1;
}

void TestServicios::busquedaEnCombo()
{
    QFETCH(QStringList, entradas);
    QFETCH(QString, texto);
    QFETCH(int, indice);

    QComboBox combo;
    combo.addItems(entradas);
    QCOMPARE(modFunciones::getListIndex(&combo, texto), indice);
}

// Documents and help.

void TestServicios::cargarPDF_data()
{
    QTest::addColumn<int>("resultado");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<bool>("registrado");

    QTest::newRow("opened") << platform::ui::DocumentOpened << QString() << false;
    QTest::newRow("no program for PDF files") << platform::ui::DocumentNoProgram << MensajeSinPrograma << false;
    QTest::newRow("file not found") << platform::ui::DocumentNotFound << MensajeNoEncontrado << false;
    QTest::newRow("path not found shows nothing") << 3 << QString() << false;
    QTest::newRow("access denied shows nothing") << 5 << QString() << false;
    QTest::newRow("32 shows nothing") << 32 << QString() << false;
    QTest::newRow("viewer that does not start is only logged")
        << platform::ui::DocumentProgramFailed << QString() << true;
}

void TestServicios::cargarPDF()
{
    QFETCH(int, resultado);
    QFETCH(QString, mensaje);
    QFETCH(bool, registrado);

    ScopedDialogs dialogos;
    const QString ruta = m_carpeta->filePath(QStringLiteral("Documentos/Incompatibilidades.pdf"));
    dialogos->expectOpenDocument(resultado, ruta);
    if (!mensaje.isEmpty())
        dialogos->expectMessage(Button::Ok);
    modFunciones::cargarPDF(ruta, nullptr);
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().size(), mensaje.isEmpty() ? 0 : 1);
    if (!mensaje.isEmpty()) {
        QCOMPARE(dialogos->shown().first().text, mensaje);
        QCOMPARE(dialogos->shown().first().title, QStringLiteral("Aviso"));
        QCOMPARE(dialogos->shown().first().icon, platform::ui::Icon::Exclamation);
    }
    // A refusal of the desktop is not written to the log; a viewer that fails to start is.
    const QString log = m_carpeta->filePath(QStringLiteral("Logs/Log.txt"));
    QCOMPARE(QFile::exists(log), registrado);
    if (registrado) {
        QFile fichero(log);
        QVERIFY(fichero.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(fichero.readAll()).contains(QStringLiteral("Procedimiento: cargarPDF")));
    }
}

void TestServicios::entradasDeDocumentos_data()
{
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("documento");

    QTest::newRow("incompatibilities sheet") << "mnu_Incompatibilidades"
                                             << "Documentos/Incompatibilidades.pdf";
    QTest::newRow("check list 0") << "mnu_ListaChequeo_0"
                                  << "Documentos/LC_Anteproyecto.pdf";
    QTest::newRow("check list 1") << "mnu_ListaChequeo_1"
                                  << "Documentos/LC_ProyectoBasico.pdf";
    QTest::newRow("check list 2") << "mnu_ListaChequeo_2"
                                  << "Documentos/LC_ProyectoBasicoEjecucion.pdf";
    QTest::newRow("check list 3") << "mnu_ListaChequeo_3"
                                  << "Documentos/LC_DireccionObra.pdf";
    QTest::newRow("check list 4") << "mnu_ListaChequeo_4"
                                  << "Documentos/LC_ExpedienteLegalizacion.pdf";
    QTest::newRow("check list 5") << "mnu_ListaChequeo_5"
                                  << "Documentos/LC_ProyectoDemolicion.pdf";
}

void TestServicios::entradasDeDocumentos()
{
    QFETCH(QString, entrada);
    QFETCH(QString, documento);

    m_menu = std::make_unique<frmMenu>();
    integrarServicios(*m_menu);
    ScopedDialogs dialogos;

    // The documents are not part of the program: a missing one is reported, and the entry still
    // works the next time.
    dialogos->expectOpenDocument(platform::ui::DocumentNotFound);
    dialogos->expectMessage(Button::Ok, MensajeNoEncontrado);
    QVERIFY(triggerAction(m_menu.get(), entrada));
    dialogos->expectOpenDocument(platform::ui::DocumentNoProgram);
    dialogos->expectMessage(Button::Ok, MensajeSinPrograma);
    QVERIFY(triggerAction(m_menu.get(), entrada));
    dialogos->expectOpenDocument(platform::ui::DocumentOpened);
    QVERIFY(triggerAction(m_menu.get(), entrada));

    QVERIFY(dialogos->verifyAllConsumed());
    const QString ruta = m_carpeta->filePath(documento);
    QCOMPARE(dialogos->openedDocuments(), QStringList({ruta, ruta, ruta}));
    QCOMPARE(documentos::rutaListaChequeo(6), QString());
    QCOMPARE(documentos::rutaListaChequeo(-1), QString());
}

void TestServicios::entradaDeAyuda_data()
{
    QTest::addColumn<QString>("como");
    QTest::addColumn<int>("resultado");
    QTest::addColumn<bool>("aviso");

    for (const char* como : {"menu entry", "F1", "tool button 11"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, help file missing").arg(QLatin1String(como))))
            << QString::fromLatin1(como) << platform::ui::DocumentNotFound << true;
        QTest::newRow(qPrintable(QStringLiteral("%1, no program").arg(QLatin1String(como))))
            << QString::fromLatin1(como) << platform::ui::DocumentNoProgram << true;
        QTest::newRow(qPrintable(QStringLiteral("%1, opened").arg(QLatin1String(como))))
            << QString::fromLatin1(como) << platform::ui::DocumentOpened << false;
    }
    QTest::newRow("any other failure also warns") << "menu entry" << 5 << true;
}

void TestServicios::entradaDeAyuda()
{
    QFETCH(QString, como);
    QFETCH(int, resultado);
    QFETCH(bool, aviso);

    m_menu = std::make_unique<frmMenu>();
    integrarServicios(*m_menu);
    m_menu->show();
    m_menu->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_menu.get()));

    ScopedDialogs dialogos;
    dialogos->expectOpenDocument(resultado, m_carpeta->filePath(QStringLiteral("ayuda.pdf")));
    if (aviso)
        dialogos->expectMessage(Button::Ok, MensajeAyuda);
    if (como == QLatin1String("F1"))
        QTest::keyClick(m_menu.get(), Qt::Key_F1);
    else
        QVERIFY(triggerAction(m_menu.get(),
                              como == QLatin1String("menu entry") ? QStringLiteral("mnu_Indice")
                                                                  : QStringLiteral("tlb_Menu_11")));
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->openedDocuments().size(), 1);
    QCOMPARE(dialogos->shown().size(), aviso ? 1 : 0);
    if (aviso) {
        QCOMPARE(dialogos->shown().first().text, MensajeAyuda);
        QCOMPARE(dialogos->shown().first().title, QStringLiteral("Aviso"));
        QCOMPARE(dialogos->shown().first().icon, platform::ui::Icon::Exclamation);
    }
}

// The build turns the user guide into the help document: a PDF whose text holds every heading of
// the guide, opened as a PDF from the program folder.
void TestServicios::documentoDeAyuda()
{
    QFile pdf(QStringLiteral(PLANORA_AYUDA_PDF));
    QVERIFY2(pdf.open(QIODevice::ReadOnly), PLANORA_AYUDA_PDF);
    QVERIFY(pdf.read(5) == "%PDF-");

    QProcess texto;
    texto.start(
        QStringLiteral("pdftotext"),
        {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral(PLANORA_AYUDA_PDF), QStringLiteral("-")});
    QVERIFY2(texto.waitForFinished(60000) && texto.exitCode() == 0, "pdftotext could not read the help document");
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    const QString extraido = QString::fromUtf8(texto.readAllStandardOutput()).replace(blancos, QStringLiteral(" "));

    QFile guia(QStringLiteral(PLANORA_AYUDA_GUIA));
    QVERIFY(guia.open(QIODevice::ReadOnly | QIODevice::Text));
    static const QRegularExpression titulo(QStringLiteral("^#{1,3} (.+)$"), QRegularExpression::MultilineOption);
    QStringList titulos;
    for (auto coincidencia = titulo.globalMatch(QString::fromUtf8(guia.readAll())); coincidencia.hasNext();)
        titulos.append(coincidencia.next().captured(1).trimmed().replace(blancos, QStringLiteral(" ")));
    QVERIFY(titulos.contains(QStringLiteral("Guía de uso de Planora")));
    for (const QString& t : std::as_const(titulos))
        QVERIFY2(extraido.contains(t), qPrintable(t));

    // Every picture of a window the guide names is printed in it.
    guia.seek(0);
    const qsizetype nombradas = QString::fromUtf8(guia.readAll()).count(QStringLiteral("]("));
    QVERIFY(nombradas >= 7);
    QProcess imagenes;
    imagenes.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), QStringLiteral(PLANORA_AYUDA_PDF)});
    QVERIFY2(imagenes.waitForFinished(60000) && imagenes.exitCode() == 0, "pdfimages could not read the help document");
    const QStringList filas = QString::fromUtf8(imagenes.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    static const QRegularExpression imagen(QStringLiteral("^\\s*\\d+\\s+\\d+\\s+image\\s"));
    QCOMPARE(filas.filter(imagen).size(), nombradas);

    // The desktop chooses the viewer by the file's type: the help entry's file is a PDF by name.
    QCOMPARE(QMimeDatabase().mimeTypeForFile(documentos::rutaAyuda(), QMimeDatabase::MatchExtension).name(),
             QStringLiteral("application/pdf"));
}

void TestServicios::carpetaDocumentos()
{
    const QString carpeta = modShellBrowse::obtenerCarpetaEspecial(modShellBrowse::CarpetaDocumentos);
    if (!carpeta.isEmpty()) {
        QVERIFY(QFileInfo(carpeta).isDir());
        QVERIFY(!carpeta.endsWith(QLatin1Char('/')));
    }
    QCOMPARE(modShellBrowse::obtenerCarpetaEspecial(9999), QString());
}

// The icon guide.

void TestServicios::ejecutarProcedimiento_data()
{
    QTest::addColumn<bool>("falla");
    QTest::newRow("the work ends normally") << false;
    QTest::newRow("the work throws") << true;
}

void TestServicios::ejecutarProcedimiento()
{
    QFETCH(bool, falla);

    ScopedDialogs dialogos;
    if (falla)
        dialogos->expectMessage(Button::Ok, QStringLiteral("Fallo de prueba"));
    bool terminado = false;
    const bool resultado
        = procedimiento::ejecutar(QStringLiteral("frmPrueba"), QStringLiteral("cmd_Probar_Click"), [&] {
              if (falla)
                  throw platform::Error(5, QStringLiteral("Fallo de prueba"));
              terminado = true;
          });
    QCOMPARE(resultado, !falla);
    QCOMPARE(terminado, !falla);
    QVERIFY(dialogos->verifyAllConsumed());
    const QString log = leerLog(*m_carpeta);
    QCOMPARE(log.contains(QStringLiteral("frmPrueba")), falla);
    QCOMPARE(log.contains(QStringLiteral("cmd_Probar_Click")), falla);
}

void TestServicios::pregunta_data()
{
    QTest::addColumn<Button>("respuesta");
    QTest::addColumn<bool>("si");
    QTest::newRow("Yes") << Button::Yes << true;
    QTest::newRow("No") << Button::No << false;
}

void TestServicios::pregunta()
{
    QFETCH(Button, respuesta);
    QFETCH(bool, si);

    ScopedDialogs dialogos;
    dialogos->expectMessage(respuesta);
    QCOMPARE(procedimiento::pregunta(QStringLiteral("¿Seguro?")), si);
    QVERIFY(dialogos->verifyAllConsumed());
    const platform::ui::Message& mostrado = dialogos->shown().first();
    QCOMPARE(mostrado.title, QStringLiteral("Pregunta"));
    QCOMPARE(mostrado.icon, platform::ui::Icon::Question);
    QCOMPARE(mostrado.buttons, platform::ui::Buttons::YesNo);
}

void TestServicios::cerrarVentana_data()
{
    QTest::addColumn<bool>("enArea");
    QTest::addColumn<bool>("aceptar");
    QTest::newRow("child window that closes") << true << true;
    QTest::newRow("child window whose check refuses") << true << false;
    QTest::newRow("window of its own that closes") << false << true;
    QTest::newRow("window of its own whose check refuses") << false << false;
}

void TestServicios::cerrarVentana()
{
    QFETCH(bool, enArea);
    QFETCH(bool, aceptar);

    QMdiArea area;
    auto ventana = std::make_unique<VentanaConCierre>(aceptar);
    QPointer<QWidget> cerrada = ventana.get();
    QPointer<QMdiSubWindow> marco;
    if (enArea) {
        marco = area.addSubWindow(ventana.release());
        marco->show();
    } else {
        ventana->show();
    }
    QCOMPARE(procedimiento::cerrarVentana(cerrada), aceptar);
    // A child window leaves the client area with its frame.
    const bool abierta = enArea ? marco && !marco->isHidden() : !cerrada->isHidden();
    QCOMPARE(abierta, !aceptar);
    QVERIFY(procedimiento::cerrarVentana(nullptr));
}

void TestServicios::fijarMarco_data()
{
    QTest::addColumn<procedimiento::Marco>("marco");
    QTest::addColumn<QSize>("tamano");
    QTest::addColumn<bool>("minimizar");
    QTest::newRow("without maximise, size given") << procedimiento::Marco::SinMaximizar << QSize(400, 300) << true;
    QTest::newRow("tool frame, size hint") << procedimiento::Marco::Herramienta << QSize() << false;
}

void TestServicios::fijarMarco()
{
    QFETCH(procedimiento::Marco, marco);
    QFETCH(QSize, tamano);
    QFETCH(bool, minimizar);

    QMdiArea area;
    auto ventana = std::make_unique<QWidget>();
    auto* disposicion = new QVBoxLayout(ventana.get());
    disposicion->addWidget(new QPushButton(QStringLiteral("Botón"), ventana.get()));
    procedimiento::fijarMarco(*ventana, marco, tamano);
    const QSize esperado = (tamano.isEmpty() ? ventana->sizeHint() : tamano).expandedTo(ventana->minimumSizeHint());
    QCOMPARE(ventana->minimumSize(), esperado);
    QCOMPARE(ventana->maximumSize(), esperado);

    QMdiSubWindow* sub = area.addSubWindow(ventana.release());
    const Qt::WindowFlags botones = sub->windowFlags();
    QVERIFY(botones.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!botones.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(botones.testFlag(Qt::WindowMinimizeButtonHint), minimizar);
    QCOMPARE(botones.testFlag(Qt::WindowSystemMenuHint), minimizar);
}

void TestServicios::guiaDeIconos()
{
    m_menu = std::make_unique<frmMenu>();
    integrarServicios(*m_menu);
    m_menu->resize(1000, 800);
    m_menu->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_menu.get()));

    QVERIFY(triggerAction(m_menu.get(), QStringLiteral("mnu_AyudaSimbolos")));
    QWidget* guia = m_menu->gestorVentanas().buscar(QStringLiteral("frmAyudaIconos"));
    QVERIFY(guia);
    QCOMPARE(guia->windowTitle(), QStringLiteral("Guía rápida de iconos"));
    QCOMPARE(guia->size(), QSize(567, 469));

    // Its frame cannot be resized and offers neither minimise nor maximise.
    auto* marco = qobject_cast<QMdiSubWindow*>(guia->parentWidget());
    QVERIFY(marco);
    QCOMPARE(marco->minimumSize(), marco->maximumSize());
    QVERIFY(!marco->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!marco->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    const QSize cliente = m_menu->gestorVentanas().area().viewport()->size();
    QCOMPARE(marco->pos(), GestorVentanas::posicionCentrada(cliente, marco->size()));

    // Rows 1 to 7 repeat the main tool bar's grey pictures; every picture differs from the others.
    QSet<QByteArray> distintas;
    for (int i = 0; i < 16; ++i) {
        auto* imagen = guia->findChild<QLabel*>(QStringLiteral("img_Icono_%1").arg(i));
        QVERIFY2(imagen, qPrintable(QString::number(i)));
        const QImage pintada = imagen->pixmap().toImage();
        QCOMPARE(pintada.size(), i == 15 ? QSize(32, 32) : QSize(16, 16));
        if (i < 7)
            QCOMPARE(pintada.convertToFormat(QImage::Format_ARGB32),
                     QImage(imagenes::boton(i + 1, false)).convertToFormat(QImage::Format_ARGB32));
        const QImage comparable = pintada.convertToFormat(QImage::Format_ARGB32);
        distintas.insert(QByteArray(reinterpret_cast<const char*>(comparable.constBits()), comparable.sizeInBytes()));
    }
    QCOMPARE(distintas.size(), 16);

    const auto texto = [guia](int elemento) {
        auto* label = guia->findChild<QLabel*>(QStringLiteral("lbl_TextoAyuda_%1").arg(elemento));
        return label ? label->text() : QString();
    };
    QCOMPARE(texto(9), QStringLiteral("Muestra la pantalla de gestión de proyectos (nuevo, edición y borrado)."));
    QCOMPARE(texto(4), QStringLiteral("Muestra la ayuda del programa."));
    QCOMPARE(texto(5), QStringLiteral("Cierra el programa."));
    QCOMPARE(texto(15),
             QStringLiteral("Reparte proporcionalmente el porcentaje de participación (100%) entre todos "
                            "los arquitectos del proyecto."));
    QVERIFY(texto(6).contains(QStringLiteral("incluirlo en el campo adecuado.") + QString(95, QLatin1Char(' '))
                              + QStringLiteral("En el caso de que")));
    QCOMPARE(guia->findChild<QLabel*>(QStringLiteral("lbl_TextoAyuda_6"))->font().pointSizeF(), 8.25);

    auto* cerrar = guia->findChild<QPushButton*>(QStringLiteral("cmd_Cerrar"));
    QVERIFY(cerrar);
    QCOMPARE(cerrar->text(), QStringLiteral("&Cerrar"));
    QTest::mouseClick(cerrar, Qt::LeftButton);
    QTRY_VERIFY(!m_menu->gestorVentanas().buscar(QStringLiteral("frmAyudaIconos")));
}

void TestServicios::guiaDeIconosUnaSolaVez()
{
    m_menu = std::make_unique<frmMenu>();
    integrarServicios(*m_menu);
    m_menu->resize(1000, 800);
    m_menu->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_menu.get()));

    QVERIFY(triggerAction(m_menu.get(), QStringLiteral("mnu_AyudaSimbolos")));
    QWidget* primera = m_menu->gestorVentanas().buscar(QStringLiteral("frmAyudaIconos"));
    QVERIFY(primera);
    QVERIFY(triggerAction(m_menu.get(), QStringLiteral("mnu_AyudaSimbolos")));
    QCOMPARE(m_menu->gestorVentanas().buscar(QStringLiteral("frmAyudaIconos")), primera);
    QCOMPARE(m_menu->gestorVentanas().area().subWindowList().size(), 1);

    // Closed, it loads again the next time.
    qobject_cast<QMdiSubWindow*>(primera->parentWidget())->close();
    QTRY_VERIFY(!m_menu->gestorVentanas().buscar(QStringLiteral("frmAyudaIconos")));
    QVERIFY(triggerAction(m_menu.get(), QStringLiteral("mnu_AyudaSimbolos")));
    QVERIFY(m_menu->gestorVentanas().buscar(QStringLiteral("frmAyudaIconos")));
}

void TestServicios::guiaDeIconosCentradaEnClienteMenor()
{
    m_menu = std::make_unique<frmMenu>();
    integrarServicios(*m_menu);
    m_menu->resize(420, 360);
    m_menu->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_menu.get()));

    QVERIFY(triggerAction(m_menu.get(), QStringLiteral("mnu_AyudaSimbolos")));
    QWidget* guia = m_menu->gestorVentanas().buscar(QStringLiteral("frmAyudaIconos"));
    QVERIFY(guia);
    auto* marco = qobject_cast<QMdiSubWindow*>(guia->parentWidget());
    const QSize cliente = m_menu->gestorVentanas().area().viewport()->size();
    QVERIFY(cliente.width() < marco->width());
    // The top left corner lies outside the client area.
    QCOMPARE(marco->pos(), GestorVentanas::posicionCentrada(cliente, marco->size()));
    QVERIFY(marco->x() < 0);
    QVERIFY(marco->y() < 0);
}

QTEST_MAIN(TestServicios)
#include "tst_servicios.moc"
