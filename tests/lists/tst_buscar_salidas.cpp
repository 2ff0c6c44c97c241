/*
 * Exercises what a search list can produce: the listing on screen, the Excel and PDF exports and
 * the blank impreso. Each output is triggered by its position in the export toolbar: 0 for the
 * listing, 1 for Excel, 2 for PDF and 3 for the blank form. The export tests point the ini file at
 * a temporary folder before opening the list and read the resulting file back. The preview tests
 * look up the open viewer and search the text of the rendered report. The blank-form tests also
 * watch the print tables, whose earlier content must not reach the paper.
 */
#include "base/ficheroIni.h"
#include "base/sesion.h"
#include "lists/frmFiltrarProyectos.h"
#include "tests/lists/tst_buscar.h"
#include "tests/support/brokenworkbooks.h"

#include <QRadioButton>

#include <functional>

// Lets Qt's meta-type system carry this callable type, so that a test table can hold a function as
// one of its columns. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(std::function<bool(const QString&)>)

using namespace pruebasBuscar;

// The search narrows the list to one client on purpose, so that a listing built from the visible
// rows would differ from one built from the table.
void TestBuscar::verListado()
{
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_Clientes"));
    QVERIFY(lista);
    // The listing covers the whole table whatever the list shows; the count is the list's.
    lista->fra_CamposBusqueda->cbo_CampoBusqueda->setCurrentIndex(1);
    // One client matches this value. The other three names checked below are not in the list at
    // that moment and can only come from the table.
    lista->fra_CamposBusqueda->msk_ValorBusqueda->setText(QStringLiteral("María"));
    lista->fra_CamposBusqueda->tlb_BotoneraBuscar->actions().first()->trigger();
    QCOMPARE(lista->modelo().numeroFilas(), 1);

    lista->tlb_BotoneraExportar->actions().at(0)->trigger();
    frmVisorCrystal* vista = frmVisorCrystal::abierto(m_entorno->sesion);
    QVERIFY(vista);
    QCOMPARE(vista->windowTitle(), QStringLiteral("Listado de clientes"));
    QVERIFY(modInformes::informeActual(m_entorno->sesion));
    // The dump gives the text of the rendered report, so the names are looked for in what would be
    // printed and not in the query behind it.
    const QString paginas = modInformes::informeActual(m_entorno->sesion)->render().dump();
    for (const char* cliente : {"María", "Empresa S.L.", "O'Brien", "Compartido"})
        QVERIFY2(paginas.contains(QString::fromUtf8(cliente)), cliente);
    // Printing the full listing must not replace the count of the search, which stays at 1.
    QCOMPARE(lista->sta_1->texto(), QStringLiteral("Número de registros hallados: 1"));
}

void TestBuscar::exportarExcel()
{
    QTemporaryDir exportacion;
    // The folder is written with its closing slash. encodeName turns the path into the byte form
    // that the system uses for file names.
    escribirIni("[EXPORTACION]\r\nrutaExcel=" + QFile::encodeName(exportacion.path()) + "/\r\n");
    // The export starts from templates in the program's Excel folder, so they have to be there
    // before the button is used.
    plantillasExcel::escribirPlantillas(m_entorno->programa.filePath(QStringLiteral("Excel")));
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_Arquitectos"));
    QVERIFY(lista);

    (*m_dialogos)->expectOpenDocument(platform::ui::DocumentOpened, QStringLiteral("ListadoDeArquitectos.xlsx"));
    // The document is expected to open by itself, so the expectation queued above names the file
    // and reports it as opened.
    lista->tlb_BotoneraExportar->actions().at(1)->trigger();
    QVERIFY((*m_dialogos)->verifyAllConsumed());
    const QString libro = QDir(exportacion.path()).filePath(QStringLiteral("ListadoDeArquitectos.xlsx"));
    QVERIFY(QFile::exists(libro));
    const QString hoja = hojaDelLibro(libro);
    // Every architect, persons and companies alike.
    for (const char* arquitecto : {"MUÑOZ García", "Estudio 100% Arquitectura", "Pérez_López", "Álvarez"})
        QVERIFY2(hoja.contains(QString::fromUtf8(arquitecto)), arquitecto);
    // This surname belongs to a technical architect, as exportarPdf shows. Both kinds live in
    // OTROS, so finding it here would mean that the export ignored the category.
    QVERIFY(!hoja.contains(QStringLiteral("Núñez")));
    QCOMPARE(lista->sta_1->texto(), QStringLiteral("Número de registros hallados: 6"));
}

// A template that cannot be used (cut short, a few hundred kilobytes that unpack to a hundred
// megabytes, gone) is refused in plain words before anything is written: the earlier listing stays
// byte for byte, nothing opens, and nothing says the listing was made. The projects' export refuses
// it before its filter opens.
void TestBuscar::exportarExcelConPlantillaInservible_data()
{
    QTest::addColumn<QString>("accion");
    QTest::addColumn<QString>("plantilla");
    QTest::addColumn<QString>("listado");
    // The function that damages the template, given its path. It returns whether the damage was
    // done, so a row cannot pass with an intact template.
    QTest::addColumn<std::function<bool(const QString&)>>("estropear");
    QTest::addColumn<QString>("causa");

    const auto cortar = [](const QString& ruta) {
        return testsupport::truncateFile(ruta);
    };
    const auto inflar = [](const QString& ruta) {
        // 100LL << 20 is 104,857,600 bytes, that is, 100 MiB for the unpacked sheet. Repetitive
        // content compresses well, so the file itself stays small and its size on disk gives no
        // hint.
        return testsupport::inflatePart(ruta, QStringLiteral("xl/worksheets/sheet1.xml"), 100LL << 20);
    };
    const auto borrar = [](const QString& ruta) {
        return QFile::remove(ruta);
    };
    // The lambda is wrapped explicitly because QTest requires each value to have exactly the type
    // declared for its column.
    QTest::newRow("plantilla cortada") << QStringLiteral("mnu_Clientes")
                                       << QStringLiteral("Plantilla_ListadoClientes.xlsx")
                                       << QStringLiteral("ListadoDeClientes.xlsx")
                                       << std::function<bool(const QString&)>(cortar)
                                       << QStringLiteral("está dañada o no es un libro de hoja de cálculo");
    QTest::newRow("plantilla que se despliega a cien megas")
        << QStringLiteral("mnu_Arquitectos") << QStringLiteral("Plantilla_ListadoArquitectos.xlsx")
        << QStringLiteral("ListadoDeArquitectos.xlsx") << std::function<bool(const QString&)>(inflar)
        << QStringLiteral("es mucho mayor de lo que puede ser una plantilla");
    QTest::newRow("plantilla de proyectos cortada, antes del filtro")
        << QStringLiteral("mnu_Proyectos") << QStringLiteral("Plantilla_ListadoProyectos.xlsx")
        << QStringLiteral("ListadoDeProyectos.xlsx") << std::function<bool(const QString&)>(cortar)
        << QStringLiteral("está dañada o no es un libro de hoja de cálculo");
    QTest::newRow("sin plantilla") << QStringLiteral("mnu_Clientes") << QStringLiteral("Plantilla_ListadoClientes.xlsx")
                                   << QStringLiteral("ListadoDeClientes.xlsx")
                                   << std::function<bool(const QString&)>(borrar)
                                   << QStringLiteral("No se encuentra la plantilla del listado");
}

// A good listing is made first and its bytes are kept; then the template is damaged and the same
// button is pressed again. The second attempt may add one message and nothing else.
void TestBuscar::exportarExcelConPlantillaInservible()
{
    QFETCH(QString, accion);
    QFETCH(QString, plantilla);
    QFETCH(QString, listado);
    QFETCH(std::function<bool(const QString&)>, estropear);
    QFETCH(QString, causa);

    QTemporaryDir exportacion;
    escribirIni("[EXPORTACION]\r\nrutaExcel=" + QFile::encodeName(exportacion.path()) + "/\r\n");
    const QString carpetaPlantillas = m_entorno->programa.filePath(QStringLiteral("Excel"));
    plantillasExcel::escribirPlantillas(carpetaPlantillas);
    frmBuscar* lista = abrirLista(accion);
    QVERIFY(lista);
    // An earlier, good listing, made by the same button.
    const QString libro = QDir(exportacion.path()).filePath(listado);
    // Projects go through a filter window before exporting, while the other lists export straight
    // from the button. The filter is found by name among the open windows, and its document
    // expectation is queued just before cmd_Ver.
    if (accion == QLatin1String("mnu_Proyectos")) {
        lista->tlb_BotoneraExportar->actions().at(1)->trigger();
        auto* filtro = qobject_cast<frmFiltrarProyectos*>(
            m_entorno->menu().gestorVentanas().buscar(QStringLiteral("frmFiltrarProyectos")));
        QVERIFY(filtro);
        filtro->opt_Opcion_0->click();
        (*m_dialogos)->expectOpenDocument(platform::ui::DocumentOpened, listado);
        filtro->cmd_Ver->click();
    } else {
        (*m_dialogos)->expectOpenDocument(platform::ui::DocumentOpened, listado);
        lista->tlb_BotoneraExportar->actions().at(1)->trigger();
    }
    QVERIFY((*m_dialogos)->verifyAllConsumed());
    QFile anterior(libro);
    QVERIFY(anterior.open(QIODevice::ReadOnly));
    // The reference for the comparison at the end. It must not be empty, or two empty files would
    // count as a listing left unchanged.
    const QByteArray contenido = anterior.readAll();
    anterior.close();
    QVERIFY(!contenido.isEmpty());
    // Damaged only now, since the first export needed a usable template.
    QVERIFY(estropear(QDir(carpetaPlantillas).filePath(plantilla)));
    const QString cuenta = lista->sta_1->texto();
    // The number of dialogs so far, so that the second attempt is measured by what it adds.
    const qsizetype mostrados = (*m_dialogos)->shown().size();

    (*m_dialogos)->expectMessage(platform::ui::Button::Ok, causa);
    lista->tlb_BotoneraExportar->actions().at(1)->trigger();

    QVERIFY((*m_dialogos)->verifyAllConsumed());
    QCOMPARE((*m_dialogos)->shown().size(), mostrados + 1);
    const QString texto = (*m_dialogos)->shown().constLast().text;
    QVERIFY2(texto.contains(QStringLiteral("el listado anterior, si lo había, no se ha modificado")),
             qPrintable(texto));
    // The refusal has to explain the cause in its own words, so the general error text must not
    // appear, nor the success text checked next.
    QVERIFY2(!texto.contains(QStringLiteral("Se ha producido el siguiente error")), qPrintable(texto));
    QVERIFY2(!texto.contains(QStringLiteral("El listado se ha creado")), qPrintable(texto));
    // The one document is the earlier good listing; the refused attempt must not open another.
    QCOMPARE((*m_dialogos)->openedDocuments().size(), 1);
    // For projects this shows that the template is checked before the filter opens. It also
    // requires the filter window used for the first listing to be gone by now.
    QVERIFY(!m_entorno->menu().gestorVentanas().buscar(QStringLiteral("frmFiltrarProyectos")));
    QVERIFY(anterior.open(QIODevice::ReadOnly));
    QCOMPARE(anterior.readAll(), contenido);
    // Hidden files are included so that a half-written or temporary file left in the folder would
    // be noticed.
    QCOMPARE(QDir(exportacion.path()).entryList(QDir::Files | QDir::Hidden), QStringList {listado});
    QCOMPARE(lista->sta_1->texto(), cuenta);
}

void TestBuscar::exportarPdf_data()
{
    QTest::addColumn<bool>("conSeparador");
    QTest::newRow("folder stored with its closing separator") << true;
    QTest::newRow("folder stored without it: the file still goes inside") << false;
}

// Runs once with a closing separator on the stored folder and once without. Joining the text
// directly in the second case would put the folder's name at the start of the file name and the
// PDF beside the folder.
void TestBuscar::exportarPdf()
{
    QFETCH(bool, conSeparador);
    QTemporaryDir exportacion;
    // encodeName returns a QByteArray, so the whole line is built as bytes, and the conditional
    // adds the separator only in the first case.
    escribirIni("[EXPORTACION]\r\nrutaPdf=" + QFile::encodeName(exportacion.path()) + (conSeparador ? "/" : "")
                + "\r\n");
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_Aparejadores"));
    QVERIFY(lista);

    (*m_dialogos)->expectMessage(Button::No, QStringLiteral("¿Desea abrir el documento creado?"));
    lista->tlb_BotoneraExportar->actions().at(2)->trigger();
    QVERIFY((*m_dialogos)->verifyAllConsumed());
    // No preview is shown for a PDF file.
    QVERIFY(!frmVisorCrystal::abierto(m_entorno->sesion));
    // QDir::filePath adds a separator only where one is needed, so the same expected path serves
    // both rows.
    const QString pdf = QDir(exportacion.path()).filePath(QStringLiteral("ListadoDeArquitectosTecnicos.pdf"));
    QVERIFY2(QFile::exists(pdf), qPrintable(pdf));
    QCOMPARE(lista->sta_1->texto(), QStringLiteral("Número de registros hallados: 2"));

    // The PDF is read back as text, because a file that exists could still be empty or hold other
    // content. When reading fails, its own error is shown.
    const testsupport::TextoPdf lectura = testsupport::leerTextoPdf(pdf);
    QVERIFY2(lectura.leido, qPrintable(lectura.error));
    const QString& texto = lectura.texto;
    // Each of these names has an accented letter, so the check also covers how the PDF encodes its
    // text.
    for (const char* aparejador : {"Lucía", "Núñez", "Óscar", "Martín"})
        QVERIFY2(texto.contains(QString::fromUtf8(aparejador)), aparejador);
}

void TestBuscar::impresoEnBlanco()
{
    // A row left by an earlier print. If the print table were not emptied, its text would appear
    // on the form that should be blank.
    m_entorno->ejecutar(QStringLiteral("INSERT INTO A2 (PRYNOM) VALUES ('Impreso anterior')"));
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_A2"));
    QVERIFY(lista);
    lista->tlb_BotoneraExportar->actions().at(3)->trigger();
    // A2 is the print table and must end up empty, while datosA2 holds the stored impresos and
    // keeps its two rows, as checked further down.
    QCOMPARE(m_entorno->contar(QStringLiteral("A2")), 0);
    frmVisorCrystal* vista = frmVisorCrystal::abierto(m_entorno->sesion);
    QVERIFY(vista);
    QCOMPARE(vista->windowTitle(), QStringLiteral("Presentación de documentos"));
    // The rendered text is checked as well as the table, in case the report was filled before the
    // table was emptied.
    QVERIFY(
        !modInformes::informeActual(m_entorno->sesion)->render().dump().contains(QStringLiteral("Impreso anterior")));
    QCOMPARE(lista->sta_1->texto(), QStringLiteral("Número de registros hallados: 2"));
    // A blank print stores nothing and asks for no refresh.
    QCOMPARE(m_entorno->contar(QStringLiteral("datosA2")), 2);
    QCOMPARE(lista->Actualizar, false);
    QVERIFY(!m_entorno->sesion.conexion().isOpen());
}

// This form needs more than empty tables: the main print table is emptied, but each of the three
// person tables receives two blank rows so that the form has lines to write on.
void TestBuscar::impresoEnBlancoComunicado()
{
    m_entorno->ejecutar(
        QStringLiteral("INSERT INTO COMUNICADO_DIRECCION_Y_COORDINADOR (PRYNOM) VALUES ('Comunicado anterior')"));
    m_entorno->ejecutar(QStringLiteral("INSERT INTO DirectoresObra_Tmp (DIROBRANOM) VALUES ('Anterior')"));
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_ComunicadoDireccionCoordinador"));
    QVERIFY(lista);
    lista->tlb_BotoneraExportar->actions().at(3)->trigger();

    QCOMPARE(m_entorno->contar(QStringLiteral("COMUNICADO_DIRECCION_Y_COORDINADOR")), 0);
    // Two rows each, although DirectoresObra_Tmp started with one: the earlier row is replaced and
    // not added to.
    for (const char* tabla : {"DirectoresObra_Tmp", "DirectoresDeEjecucion_Tmp", "CoordinadoresSS_Tmp"}) {
        QCOMPARE(m_entorno->contar(QString::fromLatin1(tabla)), 2);
    }
    // Empty text, not Null, in each name column.
    QCOMPARE(escalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM DirectoresObra_Tmp WHERE DIROBRANOM = '') + "
                                    "(SELECT COUNT(*) FROM DirectoresDeEjecucion_Tmp WHERE DIREJECNOM = '') + "
                                    "(SELECT COUNT(*) FROM CoordinadoresSS_Tmp WHERE COORSSNOM = '')")),
             6);
    frmVisorCrystal* vista = frmVisorCrystal::abierto(m_entorno->sesion);
    QVERIFY(vista);
    QCOMPARE(vista->windowTitle(), QStringLiteral("Comunicado Dirección y Coordinador"));
    // Each of the three person lists prints two empty lines.
    const QString paginas = modInformes::informeActual(m_entorno->sesion)->render().dump();
    // The label is printed once per row, so two occurrences match the two blank rows of its table.
    for (const char* linea : {"Director de obra:", "Director de ejecución:", "Coordinador:"})
        QCOMPARE(paginas.count(QString::fromUtf8(linea)), 2);
}

// Preparing the blank form is all or nothing. A missing table makes the work fail near its end,
// after the earlier tables have been emptied, and the old rows must be there again afterwards.
void TestBuscar::impresoEnBlancoFallidoNoVaciaNada()
{
    m_entorno->ejecutar(
        QStringLiteral("INSERT INTO COMUNICADO_DIRECCION_Y_COORDINADOR (PRYNOM) VALUES ('Comunicado anterior')"));
    m_entorno->ejecutar(QStringLiteral("INSERT INTO DirectoresObra_Tmp (DIROBRANOM) VALUES ('Anterior')"));
    // The last person table cannot be written: everything emptied before it comes back.
    m_entorno->ejecutar(QStringLiteral("DROP TABLE CoordinadoresSS_Tmp"));
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_ComunicadoDireccionCoordinador"));
    QVERIFY(lista);

    (*m_dialogos)->expectMessage(Button::Ok, QStringLiteral("CoordinadoresSS_Tmp"));
    (*m_dialogos)
        ->expectMessage(Button::Ok,
                        QStringLiteral("La operación no se ha podido realizar correctamente.\n"
                                       "Por favor, inténtelo de nuevo"));
    // Two messages come in order: the first holds the error and names the missing table, the
    // second is the general request to try again.
    lista->tlb_BotoneraExportar->actions().at(3)->trigger();
    QVERIFY((*m_dialogos)->verifyAllConsumed());
    // Each earlier row is back, one per table.
    QCOMPARE(m_entorno->contar(QStringLiteral("COMUNICADO_DIRECCION_Y_COORDINADOR")), 1);
    QCOMPARE(m_entorno->contar(QStringLiteral("DirectoresObra_Tmp")), 1);
    // This table had no rows before the attempt, so 0 means that no blank rows stayed behind from
    // the failed work.
    QCOMPARE(m_entorno->contar(QStringLiteral("DirectoresDeEjecucion_Tmp")), 0);
    // A preview here would show a form whose data could not be prepared.
    QVERIFY(!frmVisorCrystal::abierto(m_entorno->sesion));
    QCOMPARE(lista->sta_1->texto(), QStringLiteral("Número de registros hallados: 2"));
    QVERIFY(!m_entorno->sesion.conexion().isOpen());
    QFile log(m_entorno->programa.filePath(QStringLiteral("Logs/Log.txt")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The log has to name the procedure that failed, since the second message gives the user no
    // detail.
    QVERIFY(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Procedimiento: generarImpresoEnBlanco")));
}

void TestBuscar::impresoEnBlancoA3()
{
    // The blank A3 empties its print table and prints the fixed form.
    m_entorno->ejecutar(QStringLiteral("INSERT INTO A3 (PRYNOM) VALUES ('Impreso anterior')"));
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_A3"));
    QVERIFY(lista);
    // botonHabilitado counts buttons from 1 while the toolbar's actions count from 0, so button 4
    // here is the same one as at(3) below.
    QVERIFY(botonHabilitado(lista, 4));
    lista->tlb_BotoneraExportar->actions().at(3)->trigger();
    QCOMPARE(m_entorno->contar(QStringLiteral("A3")), 0);
    frmVisorCrystal* vista = frmVisorCrystal::abierto(m_entorno->sesion);
    // The viewer must be open even though A3 is empty, because the form's text is fixed and does
    // not depend on any row.
    QVERIFY(vista);
    QCOMPARE(vista->windowTitle(), QStringLiteral("Costes de referencia. CR."));
    QVERIFY(modInformes::informeActual(m_entorno->sesion)
                ->render()
                .dump()
                .contains(QStringLiteral("COSTES DE REFERENCIA")));

    // A record list has no blank impreso at all.
    lista = abrirLista(QStringLiteral("mnu_Proyectos"));
    QVERIFY(lista);
    // The button is there but disabled, as a project is a record and not a form that can be
    // printed empty.
    QVERIFY(!botonHabilitado(lista, 4));
}
