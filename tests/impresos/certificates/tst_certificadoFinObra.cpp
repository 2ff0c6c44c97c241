/*
 * Runs the end-of-works certificate through the program's own windows: the data window stores the
 * certificate and fills the print table FinObra, the chooser takes the variant, and the viewer
 * shows the pages. Two text helpers of the report are checked on their own, without a window. The
 * window tests work through the shared m_entorno, which gives them the database, the open windows
 * and the list. Their usual order is to prepare rows, open a window, press print, check the
 * chooser and then print from it with imprimirVariante. The print table is a shared resource that
 * successive prints overwrite, so several tests put a foreign row in it and check what becomes of
 * it.
 */
#include "impresos/certificates/datosFinObra.h"
#include "impresos/certificates/frmDatosImpreso_CertificadoFinObra.h"
#include "impresos/certificates/frmSeleccionarTipoCertificado.h"
#include "impresos/certificates/informeFinObra.h"
#include "lists/frmBuscar.h"
#include "platform/ui/maskeddateedit.h"
#include "tests/impresos/certificates/ayudasCertificados.h"
#include "tests/support/pruebasImpreso.h"
#include "tests/support/suiteConPrograma.h"

#include <QRadioButton>

namespace {

// Ventana and Selector are names by which an open window is looked up, while Formulario is what
// abrir and abrirLista receive. Ventana and Formulario are different strings for the same
// certificate and cannot be swapped.
const QString Ventana = u"frmDatosImpreso_CertificadoFinObra"_s;
const QString Selector = u"frmSeleccionarTipoCertificado"_s;
const QString Formulario = u"CertificadoFinObra"_s;

} // namespace

class TestCertificadoFinObra : public testsupport::SuiteConPrograma
{
    Q_OBJECT

public:
    TestCertificadoFinObra()
        : SuiteConPrograma(opcionesCertificados)
    { }

private slots:
    // Qt Test runs a slot once for each row that its _data twin adds, and runs a slot without a
    // twin once.
    void textoUnido_data();
    void textoUnido();
    void textoNombres_data();
    void textoNombres();

    void variantes_data();
    void variantes();
    void lugarYFechaLargos_seImprimenEnteros_data();
    void lugarYFechaLargos_seImprimenEnteros();
    void nuevo_elSelectorReabreLaLista_data();
    void nuevo_elSelectorReabreLaLista();
    void enBlancoDesdeLaLista_data();
    void enBlancoDesdeLaLista();
    void elUltimoQueLoAbreDecide_data();
    void elUltimoQueLoAbreDecide();
    void validacion_data();
    void validacion();
    void fallo_noGuardaNiAbreElSelector();

private:
    // These helpers are plain private methods because Qt Test would run a private slot without
    // arguments as a test of its own.
    frmSeleccionarTipoCertificado* selector() const;
    void imprimirVariante(int opcion);
    qint32 guardado();
    void abrirSelectorDesde(OrigenSelectorCertificado origen, qint32 clave);

    // The counts in the tests rely on fresh data: variantes expects exactly one stored certificate
    // after its own insert in each of its four rows.
    void prepararCaso() override;
};

void TestCertificadoFinObra::prepararCaso()
{
    // Links people to project 2, the one guardado stores its certificate for. The names variantes
    // expects in ARQSNOM and APANOM depend on who is linked to that project, so a change here has
    // to be matched there.
    m_entorno->ejecutar(u"INSERT INTO Aparejadores_Proyecto (PryCod, Codigo_Apa) VALUES (2, 4);"
                        "INSERT INTO Autores_Proyecto (PryCod, Codigo_Arq) VALUES (2, 6);"_s);
}

// Gives null when the chooser is not open, because qobject_cast passes a null pointer through. The
// tests use it both to reach the window and to ask whether it exists.
frmSeleccionarTipoCertificado* TestCertificadoFinObra::selector() const
{
    return qobject_cast<frmSeleccionarTipoCertificado*>(m_entorno->ventana(Selector));
}

// Prints from a chooser that is already open. A failed QVERIFY leaves only this helper, not the
// calling test, so callers check for the viewer themselves afterwards.
void TestCertificadoFinObra::imprimirVariante(int opcion)
{
    frmSeleccionarTipoCertificado* ventana = selector();
    QVERIFY(ventana);
    // The option number is the suffix of the button's object name: option 2 looks for
    // "opt_Impreso_2".
    auto* boton = ventana->findChild<QRadioButton*>(u"opt_Impreso_%1"_s.arg(opcion));
    QVERIFY(boton);
    boton->setChecked(true);
    ventana->findChild<QPushButton*>(u"cmd_Imprimir"_s)->click();
}

// Stores a certificate for project 2 without going through the window and returns its key, so that
// a test can open it as an existing one. Its LUGAR2 and FECHA are what variantes later expects
// joined in print.
qint32 TestCertificadoFinObra::guardado()
{
    m_entorno->ejecutar(u"INSERT INTO datosFinObra (PRYNOM, PRYCOD, APADEM, LUGAR1, ARQDEM, LUGAR2, FFIN, "
                        "FECHALICENCIA, FECHA, TIPODOC) VALUES ('Nave industrial', 2, 'Cuenca', 'Cuenca', 'Cuenca', "
                        "'Madrid', '30/04/2025', '02/01/2024', '5 de mayo de 2025', 'CFO')"_s);
    // The highest key is the row just inserted, as long as the table holds no higher one from
    // before.
    return m_entorno->consultar(u"SELECT MAX(Clave) AS c FROM datosFinObra"_s).first().value(u"c"_s).toInt();
}

// Both parts are trimmed and joined with " - ". A missing second part drops the dash, so "Cuenca"
// with null gives "Cuenca", but an empty text keeps it and gives "Cuenca - ". A missing first part
// keeps it too: " - Toledo".
void TestCertificadoFinObra::textoUnido_data()
{
    QTest::addColumn<QVariant>("primero");
    QTest::addColumn<QVariant>("segundo");
    QTest::addColumn<QString>("texto");
    const QVariant nulo;
    QTest::newRow("both") << QVariant(u" Cuenca "_s) << QVariant(u"Cuenca "_s) << u"Cuenca - Cuenca"_s;
    QTest::newRow("the first alone") << QVariant(u"Cuenca"_s) << nulo << u"Cuenca"_s;
    QTest::newRow("the second empty text") << QVariant(u"Cuenca"_s) << QVariant(QString()) << u"Cuenca - "_s;
    QTest::newRow("the first missing") << nulo << QVariant(u"Toledo"_s) << u" - Toledo"_s;
    QTest::newRow("neither") << nulo << nulo << QString();
    // Both parts trim to nothing, so joining them would leave a bare dash; the result has to be
    // empty text instead.
    QTest::newRow("a dash alone is empty") << QVariant(u" "_s) << QVariant(QString()) << QString();
}

void TestCertificadoFinObra::textoUnido()
{
    QFETCH(QVariant, primero);
    QFETCH(QVariant, segundo);
    QFETCH(QString, texto);
    QCOMPARE(informeFinObra::textoUnido(primero, segundo), texto);
}

// The number of names decides the ending: one name takes ", Arquitecto", two names separated by a
// comma take ", Arquitectos".
void TestCertificadoFinObra::textoNombres_data()
{
    QTest::addColumn<QVariant>("nombres");
    QTest::addColumn<QString>("texto");
    QTest::newRow("one name") << QVariant(u"Ana Pérez"_s) << u"Ana Pérez, Arquitecto"_s;
    QTest::newRow("two names") << QVariant(u"Ana Pérez, Luis Ruiz"_s) << u"Ana Pérez, Luis Ruiz, Arquitectos"_s;
    QTest::newRow("blank: the design text") << QVariant(u"  "_s) << u"<design>"_s;
    QTest::newRow("missing: the design text") << QVariant() << u"<design>"_s;
}

void TestCertificadoFinObra::textoNombres()
{
    QFETCH(QVariant, nombres);
    QFETCH(QString, texto);
    // The result is optional, and an empty one means there is no name text to print. value_or
    // turns that case into the marker "<design>", so one string column can describe both outcomes.
    // The same value goes in as both arguments.
    QCOMPARE(informeFinObra::textoNombres(nombres, nombres).value_or(u"<design>"_s), texto);
}

// Options 0 and 1 share one title and options 2 and 3 another, so the title alone does not tell
// the variants apart; the reference pages do.
void TestCertificadoFinObra::variantes_data()
{
    QTest::addColumn<int>("opcion");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("referencia");
    const QString certificado = u"Certificado final de la dirección de obra"_s;
    const QString legalizacion = u"Certificado final de la dirección de obra (Legalización)"_s;
    QTest::newRow("C.F.O. Conjunto") << 0 << certificado << u"cfo_conjunto.txt"_s;
    QTest::newRow("C.F.O. Sólo arquitecto") << 1 << certificado << u"cfo_arquitecto.txt"_s;
    QTest::newRow("Legalización conjunto") << 2 << legalizacion << u"cfo_legalizacion_conjunto.txt"_s;
    QTest::newRow("Legalización sólo arquitecto") << 3 << legalizacion << u"cfo_legalizacion_arquitecto.txt"_s;
}

// Follows a stored certificate from its window to the printed pages, checking the print row before
// the chooser is used and the viewer after it.
void TestCertificadoFinObra::variantes()
{
    QFETCH(int, opcion);
    QFETCH(QString, titulo);
    QFETCH(QString, referencia);
    const qint32 clave = guardado();
    // The document name checked at the end includes this file number, so it has to be in place
    // before printing.
    m_entorno->ejecutar(u"UPDATE Proyectos_A SET EXPNUM = '2024-0502' WHERE PryCod = 2"_s);
    ScopedDialogs dialogos;
    auto* ventana = qobject_cast<frmDatosImpreso_CertificadoFinObra*>(m_entorno->abrir(Formulario, clave));
    QVERIFY(ventana);
    QCOMPARE(ventana->windowTitle(), u"Modificar impreso 'Certificado Fin de obra'"_s);
    QCOMPARE(ventana->msk_FechaLicenciaObras->maskedText(), u"02/01/2024"_s);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    // A stored certificate: the window stays, the chooser is not told to reopen the list.
    QCOMPARE(m_entorno->ventana(Ventana), ventana);
    QVERIFY(selector());
    QVERIFY(!selector()->reabreLaLista());
    QCOMPARE(selector()->origen(), OrigenSelectorCertificado::Certificado);
    // Printing a stored certificate must not add a second one: the count stays at the single row
    // from guardado.
    QCOMPARE(m_entorno->contar(u"datosFinObra"_s), 1);
    const Row fila = m_entorno->consultar(u"SELECT * FROM FinObra"_s).first();
    QCOMPARE(fila.text(u"ARQSNOM"_s),
             u"Estudio Norte SLP, Pedro Sanz, Rosa Vidal, Juan Mora, Eva Ramos, Ana Pérez Gil"_s);
    QCOMPARE(fila.text(u"APANOM"_s), u"Marta Gómez"_s);
    // The place of issue and the footer date are stored apart and joined only in the print row:
    // "Madrid" and "5 de mayo de 2025" become "Madrid, a 5 de mayo de 2025".
    QCOMPARE(fila.text(u"LUGAR2"_s), u"Madrid, a 5 de mayo de 2025"_s);

    imprimirVariante(opcion);
    // The chooser goes away through the event loop, so its absence is waited for instead of being
    // checked at once.
    QTRY_VERIFY(!selector());
    frmVisorCrystal* vista = frmVisorCrystal::abierto(m_entorno->sesion);
    QVERIFY(vista);
    QCOMPARE(vista->windowTitle(), titulo);
    // Its PDF and print to a file propose the certificate's own name: kind, the project's file
    // number and title, and date.
    QCOMPARE(vista->documentName(), titulo + u" 2024-0502 Nave industrial 5 de mayo de 2025"_s);
    compararConReferencia(referencia, vista->pageModel());
    QCOMPARE(dialogos->shown().size(), 0);
}

// The second column names the report items that must carry the long text; for option 3 only LUGAR2
// is looked for.
void TestCertificadoFinObra::lugarYFechaLargos_seImprimenEnteros_data()
{
    QTest::addColumn<int>("opcion");
    QTest::addColumn<QStringList>("lugares"); // the texts that print a place of issue
    QTest::newRow("C.F.O. Conjunto") << 0 << QStringList {u"LUGAR1"_s, u"LUGAR2"_s};
    QTest::newRow("Legalización sólo arquitecto") << 3 << QStringList {u"LUGAR2"_s};
}

// Stored places and a footer date far longer than their boxes (an earlier program's): the print
// row and the paper hold them whole, at a size a reader can read.
void TestCertificadoFinObra::lugarYFechaLargos_seImprimenEnteros()
{
    QFETCH(int, opcion);
    QFETCH(QStringList, lugares);
    // The phrase has 38 characters, so six copies (228) pass the limit and the cut leaves exactly
    // 200, ending in a whole "Villanueva". The date phrase has 27, so five copies (135) are cut to
    // 120. With ", a " between them the expected text is 324 characters long. The trimming guards
    // against a cut that falls on a space, which the comparison would show as a difference.
    QString lugar;
    while (lugar.size() < 200)
        lugar += u"Villanueva de la Sierra de San Martín "_s;
    lugar = lugar.left(200).trimmed();
    QString fecha;
    while (fecha.size() < 120)
        fecha += u"treinta y uno de diciembre "_s;
    fecha = fecha.left(120).trimmed();
    const qint32 clave = guardado();
    // Both places take the same bound value. Writing to the table directly passes by the input
    // fields of the window.
    m_entorno->ejecutar(
        u"UPDATE datosFinObra SET LUGAR1 = :Lugar, LUGAR2 = :Lugar, FECHA = :Fecha WHERE Clave = :Clave"_s,
        {{u":Lugar"_s, lugar}, {u":Fecha"_s, fecha}, {u":Clave"_s, clave}});
    const QString esperado = lugar + u", a "_s + fecha;
    ScopedDialogs dialogos;
    auto* ventana = qobject_cast<frmDatosImpreso_CertificadoFinObra*>(m_entorno->abrir(Formulario, clave));
    QVERIFY(ventana);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    const Row fila = m_entorno->consultar(u"SELECT LUGAR1, LUGAR2 FROM FinObra"_s).first();
    QCOMPARE(fila.text(u"LUGAR1"_s), esperado);
    QCOMPARE(fila.text(u"LUGAR2"_s), esperado);

    imprimirVariante(opcion);
    frmVisorCrystal* vista = frmVisorCrystal::abierto(m_entorno->sesion);
    QVERIFY(vista);
    // What the box does not hold goes on under its name on the continuation sheet.
    QStringList impresos(lugares.size());
    // One text can be spread over several lines, items and pages. The pieces are gathered in page
    // order under the position of their item name in lugares, with a space after each line to
    // stand for the one lost at the wrap.
    for (const platform::report::Page& pagina : vista->pageModel().pages) {
        for (const platform::report::PageItem& item : pagina.items) {
            if (!lugares.contains(item.name))
                continue;
            for (const platform::report::TextLine& linea : item.lines)
                impresos[lugares.indexOf(item.name)] += linea.text + u' ';
            // Without a lower limit, shrinking the text until it fitted would pass as printing it
            // whole.
            QVERIFY2(item.font.size >= 5.0, qPrintable(QString::number(item.font.size)));
        }
    }
    // Removes the trailing space and any doubled ones, so that only the words and their order are
    // compared.
    for (QString& impreso : impresos)
        impreso = impreso.simplified();
    // Each place item listed for the option must hold the full text, so the expected list repeats
    // it once per item.
    QCOMPARE(impresos, QStringList(lugares.size(), esperado));
}

void TestCertificadoFinObra::nuevo_elSelectorReabreLaLista_data()
{
    QTest::addColumn<bool>("imprimir");
    QTest::newRow("printed: the list rebuilt") << true;
    QTest::newRow("cancelled: nothing printed, nothing reopened") << false;
}

void TestCertificadoFinObra::nuevo_elSelectorReabreLaLista()
{
    QFETCH(bool, imprimir);
    ScopedDialogs dialogos;
    // A QPointer turns null when the window is destroyed, which is how the test later sees that a
    // new certificate closes its window after printing.
    QPointer<frmDatosImpreso_CertificadoFinObra> ventana
        = qobject_cast<frmDatosImpreso_CertificadoFinObra*>(m_entorno->abrir(Formulario));
    QVERIFY(ventana);
    QCOMPARE(ventana->findChild<QLineEdit*>(u"txt_Lugar"_s), nullptr);
    QVERIFY(!ventana->pieImpreso()->txt_Fecha->text().isEmpty());
    QCOMPARE(ventana->msk_FechaFinObra->maskedText(), platform::ui::MaskedDateEdit::Blank);
    // The project is picked as a user would do it: the search image opens the pick list and the
    // key "K1" selects project code 1.
    QTest::mouseClick(ventana->bandaProyecto()->img_Buscar, Qt::LeftButton);
    QVERIFY(m_entorno->elegir(u"K1"_s));
    QCOMPARE(ventana->bandaProyecto()->codigo().value_or(0), 1);
    guardarCaptura(&m_entorno->menu(), u"frmDatosImpreso_CertificadoFinObra"_s);
    ventana->msk_FechaFinObra->setText(u"30/04/2025"_s);
    ventana->txt_Arq_LugarExpedicion->setText(u"Toledo"_s);
    ventana->pieImpreso()->tlb_BotoneraImprimir->actions().first()->trigger();
    QVERIFY(dialogos->verifyAllConsumed());
    QTRY_VERIFY(ventana.isNull());
    QCOMPARE(m_entorno->contar(u"datosFinObra"_s), 1);
    // Printing also writes the end-of-works date to the project, turning the typed 30/04/2025 into
    // 2025-04-30.
    QCOMPARE(m_entorno->consultar(u"SELECT EXPFFO FROM Proyectos_A WHERE PryCod = 1"_s).first().text(u"EXPFFO"_s),
             u"2025-04-30"_s);
    QVERIFY(selector());
    // This is the difference from a stored certificate, where the same flag is false: a new one
    // has replaced the list, so the chooser is told to bring it back.
    QVERIFY(selector()->reabreLaLista());
    guardarCaptura(&m_entorno->menu(), u"frmSeleccionarTipoCertificado"_s);
    QVERIFY(!frmVisorCrystal::abierto(m_entorno->sesion));
    // The list gave way to the new certificate; only a print from the chooser brings it back.
    QVERIFY(!m_entorno->lista());
    if (imprimir) {
        imprimirVariante(1);
        QVERIFY(frmVisorCrystal::abierto(m_entorno->sesion));
        QVERIFY(m_entorno->lista());
        QCOMPARE(m_entorno->lista()->modelo().numeroFilas(), 1);
    } else {
        selector()->findChild<QPushButton*>(u"cmd_Cerrar"_s)->click();
        QTRY_VERIFY(!selector());
        QVERIFY(!frmVisorCrystal::abierto(m_entorno->sesion));
        QVERIFY(!m_entorno->lista());
    }
}

void TestCertificadoFinObra::enBlancoDesdeLaLista_data()
{
    QTest::addColumn<bool>("rellenadaEntretanto");
    QTest::newRow("the table as the list left it") << false;
    // Another print filled the table while the chooser waited: the blank print empties it again.
    QTest::newRow("filled while the chooser waited") << true;
}

// The blank form needs an empty print table. It is checked twice, once when the chooser opens and
// once after printing, since another window can write to the table in between.
void TestCertificadoFinObra::enBlancoDesdeLaLista()
{
    QFETCH(bool, rellenadaEntretanto);
    guardado();
    // A leftover row makes the first emptying visible; with an empty table the count of 0 would
    // prove nothing.
    m_entorno->ejecutar(u"INSERT INTO FinObra (PRYNOM) VALUES ('anterior')"_s);
    ScopedDialogs dialogos;
    frmBuscar* lista = m_entorno->abrirLista(Formulario);
    QVERIFY(lista);
    lista->tlb_BotoneraExportar->actions().at(3)->trigger();
    QVERIFY(selector());
    QCOMPARE(selector()->origen(), OrigenSelectorCertificado::ListaEnBlanco);
    QCOMPARE(m_entorno->contar(u"FinObra"_s), 0);
    if (rellenadaEntretanto)
        m_entorno->ejecutar(u"INSERT INTO FinObra (PRYNOM) VALUES ('entretanto')"_s);
    imprimirVariante(0);
    QCOMPARE(m_entorno->contar(u"FinObra"_s), 0);
    frmVisorCrystal* vista = frmVisorCrystal::abierto(m_entorno->sesion);
    QVERIFY(vista);
    compararConReferencia(u"cfo_blanco.txt"_s, vista->pageModel());
    // The list that opened the chooser is still the same window: a blank print neither closes nor
    // rebuilds it.
    QCOMPARE(m_entorno->lista(), lista);
}

// Opens the chooser by one of its two routes and checks that it took on that origin. The key
// matters only for a stored certificate. An open list is used again; otherwise one is opened
// first.
void TestCertificadoFinObra::abrirSelectorDesde(OrigenSelectorCertificado origen, qint32 clave)
{
    if (origen == OrigenSelectorCertificado::ListaEnBlanco) {
        frmBuscar* lista = m_entorno->lista() ? m_entorno->lista() : m_entorno->abrirLista(Formulario);
        QVERIFY(lista);
        lista->tlb_BotoneraExportar->actions().at(3)->trigger();
    } else {
        auto* ventana = qobject_cast<frmDatosImpreso_CertificadoFinObra*>(m_entorno->abrir(Formulario, clave));
        QVERIFY(ventana);
        ventana->tlb_BotoneraImprimir_ButtonClick();
    }
    QVERIFY(selector());
    QCOMPARE(selector()->origen(), origen);
}

void TestCertificadoFinObra::elUltimoQueLoAbreDecide_data()
{
    QTest::addColumn<bool>("enBlancoAlFinal");
    // The chooser stays open between the two openers; the last one decides whether it empties the
    // print table before printing.
    QTest::newRow("blank, then a stored certificate: the certificate printed") << false;
    QTest::newRow("a stored certificate, then blank: the empty table printed") << true;
}

void TestCertificadoFinObra::elUltimoQueLoAbreDecide()
{
    QFETCH(bool, enBlancoAlFinal);
    const auto lista = OrigenSelectorCertificado::ListaEnBlanco;
    const auto certificado = OrigenSelectorCertificado::Certificado;
    const qint32 clave = guardado();
    ScopedDialogs dialogos;
    abrirSelectorDesde(enBlancoAlFinal ? certificado : lista, clave);
    // If the second opener replaced the chooser, this pointer would turn null or differ from the
    // current one; the comparison below proves that the same window was used again.
    const QPointer<frmSeleccionarTipoCertificado> abierto = selector();
    abrirSelectorDesde(enBlancoAlFinal ? lista : certificado, clave);
    QCOMPARE(selector(), abierto.data());
    QVERIFY(!selector()->reabreLaLista());
    // A row printed meanwhile by another window.
    if (enBlancoAlFinal)
        m_entorno->ejecutar(u"INSERT INTO FinObra (APANOM) VALUES ('entretanto')"_s);
    imprimirVariante(0);
    QVERIFY(frmVisorCrystal::abierto(m_entorno->sesion));
    // The surviving rows show who decided: none when the blank route came last, although a row was
    // added meanwhile, or the certificate's single row when the certificate came last.
    const QList<Row> filas = m_entorno->consultar(u"SELECT APANOM FROM FinObra"_s);
    if (enBlancoAlFinal) {
        QCOMPARE(filas.size(), 0);
    } else {
        QCOMPARE(filas.size(), 1);
        QCOMPARE(filas.first().text(u"APANOM"_s), u"Marta Gómez"_s);
    }
    QCOMPARE(dialogos->shown().size(), 0);
}

// Each row has one wrong entry, the message it must raise and the field that must get the focus.
// The footer date is free text, so "hoy" is good enough in the rows that test something else.
void TestCertificadoFinObra::validacion_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("finObra");
    QTest::addColumn<QString>("licencia");
    QTest::addColumn<QString>("fecha");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");
    QTest::newRow("no project") << QString() << QString() << QString() << u"hoy"_s
                                << u"Por favor, seleccione un proyecto"_s << u"txt_Proyecto"_s;
    QTest::newRow("a half-typed end-of-works date") << u"1"_s << u"12/04"_s << QString() << u"hoy"_s
                                                    << u"El año ha de estar comprendido"_s << u"msk_FechaFinObra"_s;
    QTest::newRow("a half-typed licence date") << u"1"_s << QString() << u"12/04"_s << u"hoy"_s
                                               << u"El año ha de estar comprendido"_s << u"msk_FechaLicenciaObras"_s;
    QTest::newRow("a footer date of blanks")
        << u"1"_s << QString() << QString() << u"   "_s
        << u"Por favor, escriba la fecha (necesaria para el pie del impreso)"_s << u"txt_Fecha"_s;
}

void TestCertificadoFinObra::validacion()
{
    QFETCH(QString, codigo);
    QFETCH(QString, finObra);
    QFETCH(QString, licencia);
    QFETCH(QString, fecha);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    ScopedDialogs dialogos;
    auto* ventana = qobject_cast<frmDatosImpreso_CertificadoFinObra*>(m_entorno->abrir(Formulario));
    QVERIFY(ventana);
    testsupport::elegirCodigoProyecto(*ventana, codigo);
    ventana->msk_FechaFinObra->setText(finObra);
    ventana->msk_FechaLicenciaObras->setText(licencia);
    ventana->pieImpreso()->txt_Fecha->setText(fecha);
    // The message appears inside the call to the print handler, so its answer has to be registered
    // beforehand.
    dialogos->expectMessage(Button::Ok, mensaje);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    // Asks the window for its own focus widget, which Qt remembers even while the window is not
    // the active one.
    QCOMPARE(ventana->window()->focusWidget() ? ventana->window()->focusWidget()->objectName() : QString(), foco);
    QCOMPARE(m_entorno->contar(u"datosFinObra"_s), 0);
    QVERIFY(!selector());
    // The rejected entries are still unsaved changes, so closing asks about them; No lets the
    // window go without storing anything.
    dialogos->expectMessage(Button::No, Pregunta);
    QVERIFY(procedimiento::cerrarVentana(ventana));
}

// Makes the write to the print table fail and checks that nothing of the operation remains: no
// certificate, no date on the project, no loss of the earlier print row.
void TestCertificadoFinObra::fallo_noGuardaNiAbreElSelector()
{
    // The old row goes in before the trigger exists; from then on SQLite aborts any insert into
    // FinObra.
    m_entorno->ejecutar(u"INSERT INTO FinObra (PRYNOM) VALUES ('anterior');"
                        "CREATE TRIGGER rechazo BEFORE INSERT ON FinObra BEGIN SELECT RAISE(ABORT, 'no'); END;"_s);
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_CertificadoFinObra> ventana
        = qobject_cast<frmDatosImpreso_CertificadoFinObra*>(m_entorno->abrir(Formulario));
    QVERIFY(ventana);
    testsupport::elegirCodigoProyecto(*ventana, u"3"_s);
    ventana->msk_FechaFinObra->setText(u"30/04/2025"_s);
    dialogos->expectMessage(Button::Ok, u"Procedimiento: guardarDatosTemporal"_s);
    dialogos->expectMessage(Button::Ok, MensajeFallo);
    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_entorno->contar(u"datosFinObra"_s), 0);
    QVERIFY(m_entorno->consultar(u"SELECT EXPFFO FROM Proyectos_A WHERE PryCod = 3"_s).first().isNull(u"EXPFFO"_s));
    // The old print row is still there, so the emptying that comes before a print has been undone
    // along with the rest.
    QCOMPARE(m_entorno->consultar(u"SELECT PRYNOM FROM FinObra"_s).first().text(u"PRYNOM"_s), u"anterior"_s);
    QVERIFY(!selector());
    QCOMPARE(m_entorno->ventana(Ventana), ventana.data());
    // The window stays in its mode for new certificates, in keeping with the fact that no row was
    // stored.
    QCOMPARE(ventana->tag(), ModoVentana::Alta);
    dialogos->expectMessage(Button::No, Pregunta);
    QVERIFY(procedimiento::cerrarVentana(ventana));
}

// The class with Q_OBJECT is defined in this source and not in a header, so the moc output has to
// be included here, after the class.
QTEST_MAIN(TestCertificadoFinObra)
#include "tst_certificadoFinObra.moc"
