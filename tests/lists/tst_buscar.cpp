/*
 * Opens the program's lists from the main menu and checks what they show, how they search by
 * field, what their value box lets through and how they sort. Each test starts from the database
 * and window that init builds, gets its list from abrirLista, works the search bar in
 * fra_CamposBusqueda and compares record keys through clavesDe. Row order counts in those
 * comparisons. A message the program is going to show has to be announced to m_dialogos before the
 * action that raises it, and verifyAllConsumed then proves that it came. The remaining helpers
 * pick a row, run SQL and write the ini file for the test's other slots.
 */
#include "tests/lists/tst_buscar.h"

#include "base/ficheroIni.h"
#include "people/copiasEnImpresos.h"
#include "tests/support/clavesLista.h"
#include "tests/support/listasRegistradas.h"

using namespace pruebasBuscar;

// Qt Test runs this before each test function and again for each data row, so whatever a test
// changes in the database or the windows is gone for the next one.
void TestBuscar::init()
{
    // The scripted dialogs go in before the program is built, so that a message raised while it
    // starts already meets them.
    m_dialogos = std::make_unique<testsupport::ScopedDialogs>();
    testsupport::OpcionesEntorno opciones = opcionesListas();
    // Appended rather than assigned, which keeps the data files opcionesListas may already name.
    opciones.datos.append(testsupport::ficheroDatos(QStringLiteral("buscar.sql")));
    // As the program's main() builds it.
    opciones.integrar = [this](frmMenu& menu) {
        testsupport::integrarListasCompletas(menu);
        integrarImpresos(menu);
        integrarProfesionales(menu);
        integrarImpresoA2(menu);
        integrarImpresoA3(menu);
        // The owners that name people and projects, without their windows.
        propietarioProyectos::registrar(menu.gestorVentanas().sesion());
        // No fee impresos: an edited person has no copies in them.
        copiasEnImpresos::registrar(menu.gestorVentanas().sesion().partes(), {});
        datosConfiguracion::registrarUsos(menu.gestorVentanas().sesion());
        // The window names listed in registrarSustitutos open a Sustituto, which notes the
        // contract and print it is given, so a list can be tested without the real editor.
        registrarSustitutos(menu.gestorVentanas().sesion().registros().ventanas);
    };
    opciones.tamano = {1400, 900};
    // The options are moved away here, so each one has to be set above this line.
    m_entorno = std::make_unique<testsupport::EntornoPrograma>(std::move(opciones));
    // When this fails Qt Test skips the test function, so no test runs on a database that could
    // not be prepared.
    QVERIFY(m_entorno->esValido());
}

// Undoes init in reverse: the windows go while the scripted dialogs are still in place to answer
// anything shown on closing.
void TestBuscar::cleanup()
{
    m_entorno.reset();
    m_dialogos.reset();
}

// The cast gives nullptr both when no window came and when it is of another class, which is why
// the tests check the result before touching the list.
frmBuscar* TestBuscar::abrirLista(const QString& accion)
{
    return qobject_cast<frmBuscar*>(m_entorno->abrirDesdeMenu(accion, QStringLiteral("frmBuscar")));
}

// Makes the row with this key the current and only selected one. A key that is not listed fails
// the test, but QVERIFY2 returns from this helper alone, so the caller's next lines still run with
// the earlier selection.
void TestBuscar::elegirFila(frmBuscar* lista, const QString& clave)
{
    const int posicion = testsupport::posicionDeClave(lista->modelo(), clave);
    QVERIFY2(posicion >= 0, qPrintable(clave));
    // The position was found in modelo() and is used as a row of the view's own model, so it holds
    // only while both have their rows in the same order.
    const QModelIndex indice = lista->lvw_Resultados->model()->index(posicion, 0);
    // Setting the current index and the selection in one call keeps them on the same row, and Rows
    // extends the selection over all the columns.
    lista->lvw_Resultados->selectionModel()->setCurrentIndex(
        indice, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Reads one number through a connection of its own, so it sees what has been committed to the file
// and not what a window still holds. The query must yield a row, as SELECT COUNT(*) does, because
// first() is taken without looking.
int TestBuscar::escalar(const QString& sql) const
{
    platform::db::Connection conexion;
    conexion.open(platform::db::connectionStringFor(m_entorno->baseDatos.file()));
    return conexion.query(sql).first().value(0).toInt();
}

void TestBuscar::ejecutarGuion(const QString& guion) const
{
    // The separator is a semicolon followed by a space: "DELETE FROM a; DELETE FROM b" runs as two
    // statements in that order. The split knows nothing of quotes, so a text value in the script
    // must not contain that pair.
    for (const QString& sentencia : guion.split(QStringLiteral("; "), Qt::SkipEmptyParts))
        m_entorno->ejecutar(sentencia);
}

// A failed write marks the test as failed but returns only from this helper.
void TestBuscar::escribirIni(const QByteArray& contenido) const
{
    QVERIFY(m_entorno->programa.writeIni(contenido));
}

void TestBuscar::abrirDesdeElMenu_data()
{
    QTest::addColumn<QString>("accion");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<TipoLista>("tipoLista");
    QTest::addColumn<TipoImpreso>("tipoImpreso");
    // The expected keys are in the order the rows are shown, not in key order: projects open with
    // K4 first.
    QTest::addColumn<QStringList>("claves");
    QTest::addColumn<QString>("primerEncabezado");
    // The number of fields to search by, without the blank item that heads the combo box.
    QTest::addColumn<int>("campos");

    // Builds a row and works out its window title. A category that starts with "Gestión" is the
    // title itself; any other is put into a phrase, so "Costes de referencia" gives "Impresos
    // encontrados de la categoría 'Costes de referencia'".
    const auto fila = [](const char* nombre, const char* accion, const char* categoria, TipoLista tipoLista,
                         TipoImpreso tipoImpreso, const QStringList& claves, const char* encabezado, int campos) {
        const QString titulo = QString::fromUtf8(categoria).startsWith(QStringLiteral("Gestión"))
            ? QString::fromUtf8(categoria)
            : QStringLiteral("Impresos encontrados de la categoría '%1'").arg(QString::fromUtf8(categoria));
        QTest::newRow(nombre) << QString::fromLatin1(accion) << titulo << tipoLista << tipoImpreso << claves
                              << QString::fromUtf8(encabezado) << campos;
    };
    fila("projects", "mnu_Proyectos", "Gestión de proyectos", TipoLista::Proyectos, TipoImpreso::Ninguno,
         {"K4", "K1", "K2", "K3"}, "Nº Exp", 7);
    fila("architects, companies included", "mnu_Arquitectos", "Gestión de arquitectos", TipoLista::Arquitectos,
         TipoImpreso::Ninguno, {"K3", "K10", "K1", "K2", "K4", "K5"}, "Colegiado", 6);
    fila("technical architects", "mnu_Aparejadores", "Gestión de arquitectos técnicos", TipoLista::Aparejadores,
         TipoImpreso::Ninguno, {"K7", "K6"}, "Colegiado", 6);
    fila("contractors", "mnu_Contratistas", "Gestión de contratistas", TipoLista::Contratistas, TipoImpreso::Ninguno,
         {"K8", "K9"}, "Nombre", 5);
    fila("clients", "mnu_Clientes", "Gestión de clientes", TipoLista::Clientes, TipoImpreso::Ninguno,
         {"K3", "K2", "K6", "K5", "K1", "K4"}, "Nombre", 5);
    // A1 and B2 share the list type DatosA1B2 and differ only in TipoImpreso. Expecting K1 here
    // and K2 in the next row proves that the list filters by impreso; A4 and A5 are paired in the
    // same way.
    fila("A1 rows only", "mnu_A1", "Comunicación de encargo profesional", TipoLista::DatosA1B2, TipoImpreso::A1, {"K1"},
         "Proyecto", 2);
    fila("B2 rows only", "mnu_B2", "Compromiso de aportar licencia municipal de obras", TipoLista::DatosA1B2,
         TipoImpreso::B2, {"K2"}, "Proyecto", 2);
    fila("A2", "mnu_A2", "Presentación de documentos", TipoLista::DatosA2, TipoImpreso::A2, {"K2", "K1"}, "Proyecto",
         2);
    fila("A3", "mnu_A3", "Costes de referencia", TipoLista::DatosA3, TipoImpreso::A3, {"K1"}, "Proyecto", 2);
    fila("A4 rows only", "mnu_A4", "Comunicación de nombramiento de dirección de obra", TipoLista::DatosA4A5,
         TipoImpreso::A4, {"K1"}, "Proyecto", 2);
    fila("A5 rows only", "mnu_A5", "Hoja resumen de características urbanísticas", TipoLista::DatosA4A5,
         TipoImpreso::A5, {"K2"}, "Proyecto", 2);
    fila("coordinator appointments", "mnu_CSS", "Comunicación de nombramiento de coordinador de Seg. y Salud",
         TipoLista::DatosCoordinadorSeguridadYSalud, TipoImpreso::CSS, {"K1"}, "Proyecto", 2);
    // Unlike A1 and B2, the B1 and B3 entries share their rows: both expect the same keys in the
    // same order, and only the title and TipoImpreso differ.
    fila("B1 lists every invoice", "mnu_B1", "Factura de honorarios profesionales", TipoLista::DatosB1B3B4,
         TipoImpreso::B1, {"K2", "K1"}, "Proyecto", 2);
    fila("B3 lists every invoice too", "mnu_B3", "Retención a cuenta del I.R.P.F.", TipoLista::DatosB1B3B4,
         TipoImpreso::B3, {"K2", "K1"}, "Proyecto", 2);
    fila("B4 issued by a client", "mnu_B4_Ajeno", "Certificado de retenciones a cuenta del I.R.P.F. (ajeno)",
         TipoLista::DatosB4, TipoImpreso::B4Ajeno, {"K1"}, "Perceptor", 4);
    fila("B4 issued by the practice", "mnu_B4_Propio", "Certificado de retenciones a cuenta del I.R.P.F. (propio)",
         TipoLista::DatosB4, TipoImpreso::B4Propio, {"K2"}, "Perceptor", 4);
    fila("end-of-works certificates", "mnu_CertificadoFinObra", "Certificado Fin de obra", TipoLista::DatosFinObra,
         TipoImpreso::FinObra, {"K1"}, "Proyecto", 2);
    // This list has an impreso title but TipoImpreso::Ninguno, so the impreso type cannot tell the
    // two families of lists apart. The test asks tipoLista::esDeImpresos instead.
    fila("certificates", "mnu_Certificado", "Certificado", TipoLista::DatosCertificado, TipoImpreso::Ninguno, {"K1"},
         "Arquitecto", 2);
    fila("site-direction notices", "mnu_ComunicadoDireccionCoordinador", "Comunicado Dirección y Coordinador",
         TipoLista::DatosComunicadoDireccionYCoordinador, TipoImpreso::CDC, {"K1", "K2"}, "Proyecto", 2);
}

// Checks the state of a list just opened, before anything is searched.
void TestBuscar::abrirDesdeElMenu()
{
    QFETCH(QString, accion);
    QFETCH(QString, titulo);
    QFETCH(TipoLista, tipoLista);
    QFETCH(TipoImpreso, tipoImpreso);
    QFETCH(QStringList, claves);
    QFETCH(QString, primerEncabezado);
    QFETCH(int, campos);

    frmBuscar* lista = abrirLista(accion);
    QVERIFY(lista);
    QCOMPARE(lista->windowTitle(), titulo);
    QCOMPARE(lista->TipoLista, tipoLista);
    QCOMPARE(lista->TipoImpreso, tipoImpreso);
    QCOMPARE(clavesDe(lista), claves);
    QCOMPARE(lista->lvw_Resultados->model()->headerData(0, Qt::Horizontal).toString(), primerEncabezado);
    // The blank item takes index 0 and the fields start at 1, so the 7 fields of the projects make
    // 8 items.
    QCOMPARE(lista->fra_CamposBusqueda->cbo_CampoBusqueda->count(), campos + 1);
    // Nothing is chosen at first, not even the blank item, and the value box stays disabled until
    // a field is.
    QCOMPARE(lista->fra_CamposBusqueda->cbo_CampoBusqueda->currentIndex(), -1);
    QVERIFY(!lista->fra_CamposBusqueda->msk_ValorBusqueda->isEnabled());
    QCOMPARE(lista->sta_1->texto(), QStringLiteral("Número de registros hallados: %1").arg(claves.size()));
    // Each data row expects at least one key, so there is a row to edit or delete;
    // listaVaciaAlAbrir covers the other case.
    QVERIFY(lista->cmd_Modificar->isEnabled());
    QVERIFY(lista->cmd_Eliminar->isEnabled());
    QCOMPARE(lista->property("Actualizar").toBool(), false);

    // People and projects have listings; the stored impresos a blank form.
    const bool registros = !tipoLista::esDeImpresos(tipoLista);
    for (int boton = 1; boton <= 3; ++boton)
        QCOMPARE(botonHabilitado(lista, boton), registros);
    // botonHabilitado counts buttons from 1, so 4 is the action at index 3.
    QCOMPARE(botonHabilitado(lista, 4), !registros);
}

void TestBuscar::listaVaciaAlAbrir()
{
    // The rows are deleted before the list is opened because opening it is what loads them.
    m_entorno->ejecutar(QStringLiteral("DELETE FROM datosA3"));
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_A3"));
    QVERIFY(lista);
    // The load reports no empty result.
    QVERIFY((*m_dialogos)->shown().isEmpty());
    QCOMPARE(lista->sta_1->texto(), QStringLiteral("Número de registros hallados: 0"));
    QVERIFY(!lista->cmd_Modificar->isEnabled());
    QVERIFY(!lista->cmd_Eliminar->isEnabled());
    // A new record needs no existing row, so this button stays on while editing and deleting are
    // off.
    QVERIFY(lista->cmd_Nuevo->isEnabled());
    for (int boton = 1; boton <= 3; ++boton)
        QVERIFY(!botonHabilitado(lista, boton));
    // The blank form does not depend on the rows found, so an empty list can still print it.
    QVERIFY(botonHabilitado(lista, 4));

    // The search button does report it.
    (*m_dialogos)
        ->expectMessage(Button::Ok, QStringLiteral("No se han encontrado datos que cumplan el criterio de búsqueda"));
    lista->fra_CamposBusqueda->tlb_BotoneraBuscar->actions().first()->trigger();
    QVERIFY((*m_dialogos)->verifyAllConsumed());
    // The opening showed no message, as checked above, so the first one recorded belongs to the
    // search button.
    QCOMPARE((*m_dialogos)->shown().first().title, QStringLiteral("Aviso"));
}

// Tells the two states of the icon apart by counting strongly red pixels, which does not tie the
// test to an exact drawing.
void TestBuscar::dibujoPdfDistingueHabilitado()
{
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_Aparejadores"));
    QVERIFY(lista);
    // Index 2 is the button that botonHabilitado calls 3.
    const QIcon dibujo = lista->tlb_BotoneraExportar->actions().at(2)->icon();
    // In colour while the button can be pressed, grey while it cannot.
    QVERIFY(pixelesDeColor(dibujo.pixmap(32, 32, QIcon::Normal).toImage()) > 50);
    // Grey has equal channels, so red exceeds the others by 0, far from the 80 that pixelesDeColor
    // asks for; a red of (200, 40, 60) exceeds them by 140 and counts.
    QCOMPARE(pixelesDeColor(dibujo.pixmap(32, 32, QIcon::Disabled).toImage()), 0);
}

void TestBuscar::columnasMuestranCabeceraYValor_data()
{
    // An empty sql leaves the data as loaded, and an empty valor limits the case to the captions.
    // Columns count from 0.
    QTest::addColumn<QString>("accion");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("columna");
    QTest::addColumn<QString>("valor");

    QTest::newRow("projects: a whole expedient number")
        << "mnu_Proyectos"
        << "UPDATE Proyectos_A SET EXPNUM = '2024/000123/MOD' WHERE PryCod = 1" << 0 << "2024/000123/MOD";
    QTest::newRow("projects: a visa date") << "mnu_Proyectos"
                                           << "" << 5 << "31/12/2012";
    QTest::newRow("architects: captions") << "mnu_Arquitectos"
                                          << "" << 0 << "";
    QTest::newRow("technical architects: captions") << "mnu_Aparejadores"
                                                    << "" << 0 << "";
    QTest::newRow("contractors: a NIF") << "mnu_Contratistas"
                                        << "" << 2 << "B88888888";
    QTest::newRow("clients: a NIF") << "mnu_Clientes"
                                    << "" << 2 << "44444444A";
}

// Compares column widths with the widths the texts need in the font in use, so no pixel figure is
// fixed here.
void TestBuscar::columnasMuestranCabeceraYValor()
{
    QFETCH(QString, accion);
    QFETCH(QString, sql);
    QFETCH(int, columna);
    QFETCH(QString, valor);

    // The change has to be in the database before the list opens and reads it.
    if (!sql.isEmpty())
        m_entorno->ejecutar(sql);
    frmBuscar* lista = abrirLista(accion);
    QVERIFY(lista);
    QHeaderView* cabecera = lista->lvw_Resultados->header();
    // Whatever the interface font, every caption shows whole...
    for (int i = 0; i < cabecera->count(); ++i) {
        // A section of width 0 is hidden and has no caption to show, so it is passed over.
        if (cabecera->sectionSize(i) > 0)
            QVERIFY2(cabecera->sectionSize(i) >= cabecera->sectionSizeHint(i),
                     qPrintable(lista->modelo().headerData(i, Qt::Horizontal).toString()));
    }
    if (valor.isEmpty())
        return;
    // ...and so does a value as long as its field holds.
    QVERIFY(lista->modelo().rowCount() > 0);
    // Only the text of valor is measured; the test does not look it up in the column.
    const int texto = lista->lvw_Resultados->fontMetrics().horizontalAdvance(valor);
    // The measured text gets the style's margin on both sides: 90 pixels of text with a margin of
    // 3 need a column of at least 96.
    QVERIFY2(cabecera->sectionSize(columna) >= texto + 2 * lista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin),
             qPrintable(QStringLiteral("%1 < %2").arg(cabecera->sectionSize(columna)).arg(texto)));
}

void TestBuscar::abrirOtraListaCierraLaAnterior()
{
    // A QPointer turns null when its window is destroyed, so the test can watch the first list go
    // without holding a dangling pointer.
    QPointer<frmBuscar> primera = abrirLista(QStringLiteral("mnu_Arquitectos"));
    QVERIFY(primera);
    frmBuscar* segunda = abrirLista(QStringLiteral("mnu_Clientes"));
    QVERIFY(segunda);
    QVERIFY(segunda != primera.data());
    // The old list may be destroyed only once control is back in the event loop, so this keeps
    // processing events until the pointer is null or the time runs out.
    QTRY_VERIFY(!primera);
    int listas = 0;
    // Counted by object name in the MDI area, which would also reveal a list left open that no
    // pointer here refers to.
    for (const QMdiSubWindow* sub : m_entorno->menu().gestorVentanas().area().subWindowList())
        listas += sub->widget() && sub->widget()->objectName() == QLatin1String("frmBuscar") ? 1 : 0;
    QCOMPARE(listas, 1);
}

void TestBuscar::busquedaPorCampo_data()
{
    QTest::addColumn<QString>("accion");
    // The index in the field list, where 0 is the blank item, so the same number means different
    // fields in different lists.
    QTest::addColumn<int>("campo");
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QStringList>("claves");

    QTest::newRow("architects by surname, capitals and accents ignored")
        << "mnu_Arquitectos" << 3 << QStringLiteral("muñoz") << QStringList {"K1"};
    QTest::newRow("architects by registration number") << "mnu_Arquitectos" << 1 << "123" << QStringList {"K1"};
    // The apostrophe must reach the query as part of the value; taken as SQL it would end the text
    // literal early.
    QTest::newRow("clients by surname with an apostrophe")
        << "mnu_Clientes" << 2 << QStringLiteral("O'Brien") << QStringList {"K4"};
    QTest::newRow("clients by surname, sorted by surname and name")
        << "mnu_Clientes" << 2 << QStringLiteral("compartido") << QStringList {"K6", "K5"};
    // With the date mask on, typing 31 fills in the day alone, so visas of any month and year
    // match.
    QTest::newRow("projects by a day of the visa date") << "mnu_Proyectos" << 6 << "31" << QStringList {"K2", "K4"};
    QTest::newRow("withholding certificates of a client by payer")
        << "mnu_B4_Ajeno" << 2 << QStringLiteral("MUÑOZ") << QStringList {"K1"};
    // The same surname finds K1 among the certificates issued by a client. Finding nothing here
    // shows that the search keeps the list's own filter, and it makes this the case that expects
    // the message.
    QTest::newRow("withholding certificates keep their kind")
        << "mnu_B4_Propio" << 2 << QStringLiteral("muñoz") << QStringList {};
    QTest::newRow("A5 by date keeps to A5 rows") << "mnu_A5" << 2 << "2012" << QStringList {"K2"};
    QTest::newRow("coordinator appointments by date") << "mnu_CSS" << 2 << "04/04" << QStringList {"K1"};
    QTest::newRow("certificates by architect") << "mnu_Certificado" << 1 << "García" << QStringList {"K1"};
}

// Goes the way a user does: choose a field, leave the field list, type the value and press Return.
void TestBuscar::busquedaPorCampo()
{
    QFETCH(QString, accion);
    QFETCH(int, campo);
    QFETCH(QString, tecleado);
    QFETCH(QStringList, claves);

    frmBuscar* lista = abrirLista(accion);
    QVERIFY(lista);
    BarraBusqueda* barra = lista->fra_CamposBusqueda;
    barra->cbo_CampoBusqueda->setCurrentIndex(campo);
    QVERIFY(barra->msk_ValorBusqueda->isEnabled());
    QVERIFY(barra->lbl_Titulo2->isEnabled());
    // Leaving the field list gives the projects' date fields their mask.
    QFocusEvent salida(QEvent::FocusOut, Qt::TabFocusReason);
    // The event is sent by hand, so the result does not depend on which window really has the
    // focus.
    QApplication::sendEvent(barra->cbo_CampoBusqueda, &salida);
    pulsarTeclas(barra->msk_ValorBusqueda, tecleado);
    // The message is raised inside the key press below, so it has to be announced first.
    if (claves.isEmpty())
        (*m_dialogos)
            ->expectMessage(Button::Ok,
                            QStringLiteral("No se han encontrado datos que cumplan el criterio de búsqueda"));
    QTest::keyClick(barra->msk_ValorBusqueda, Qt::Key_Return);
    QCOMPARE(clavesDe(lista), claves);
    QCOMPARE(lista->sta_1->texto(), QStringLiteral("Número de registros hallados: %1").arg(claves.size()));
    QVERIFY((*m_dialogos)->verifyAllConsumed());
}

// Follows one list through a refused search, an empty result and two ways of clearing the field.
// The steps depend on each other, since the listings turned off by the empty result must still be
// off after the first clearing.
void TestBuscar::busquedaSinValorYSinResultados()
{
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_Arquitectos"));
    QVERIFY(lista);
    BarraBusqueda* barra = lista->fra_CamposBusqueda;
    QAction* buscar = barra->tlb_BotoneraBuscar->actions().first();

    // A field without a value: the list stays as it was.
    barra->cbo_CampoBusqueda->setCurrentIndex(2);
    // Spaces alone count as no value, so this asks for a value instead of searching for blanks.
    QTest::keyClicks(barra->msk_ValorBusqueda, QStringLiteral("   "));
    (*m_dialogos)->expectMessage(Button::Ok, QStringLiteral("Por favor, inserte el valor a buscar"));
    buscar->trigger();
    // The six rows are the ones the architects' list opens with.
    QCOMPARE(lista->modelo().numeroFilas(), 6);

    // Nothing found: editing, deleting and the listings are off.
    barra->msk_ValorBusqueda->setText(QStringLiteral("Nadie"));
    (*m_dialogos)
        ->expectMessage(Button::Ok, QStringLiteral("No se han encontrado datos que cumplan el criterio de búsqueda"));
    buscar->trigger();
    QCOMPARE(lista->modelo().numeroFilas(), 0);
    QVERIFY(!lista->cmd_Modificar->isEnabled());
    QVERIFY(!lista->cmd_Eliminar->isEnabled());
    QVERIFY(!botonHabilitado(lista, 1));

    // Delete in the field list clears the field and lists every row again, without a message;
    // the listings stay off until the list is opened again.
    QTest::keyClick(barra->cbo_CampoBusqueda, Qt::Key_Delete);
    // Clearing returns the list to the state it opened in, with no item chosen, and not to the
    // blank item at index 0.
    QCOMPARE(barra->cbo_CampoBusqueda->currentIndex(), -1);
    QCOMPARE(barra->msk_ValorBusqueda->text(), QString());
    QVERIFY(!barra->msk_ValorBusqueda->isEnabled());
    QCOMPARE(lista->modelo().numeroFilas(), 6);
    // Editing and deleting follow the rows now shown and come back, unlike the listings checked
    // next.
    QVERIFY(lista->cmd_Modificar->isEnabled());
    for (int boton = 1; boton <= 3; ++boton)
        QVERIFY(!botonHabilitado(lista, boton));

    // Choosing the blank item does the same.
    barra->cbo_CampoBusqueda->setCurrentIndex(3);
    barra->msk_ValorBusqueda->setText(QStringLiteral("Muñoz"));
    buscar->trigger();
    QCOMPARE(lista->modelo().numeroFilas(), 1);
    barra->cbo_CampoBusqueda->setCurrentIndex(0);
    // Choosing index 0 does not stay chosen: the list answers by going back to -1.
    QCOMPARE(barra->cbo_CampoBusqueda->currentIndex(), -1);
    QCOMPARE(lista->modelo().numeroFilas(), 6);
    QVERIFY((*m_dialogos)->verifyAllConsumed());
}

void TestBuscar::teclasDelValor_data()
{
    QTest::addColumn<QString>("accion");
    QTest::addColumn<int>("campo");
    QTest::addColumn<QString>("tecleado");
    // What is left in the box once the refused characters are dropped; the accepted ones keep
    // their order.
    QTest::addColumn<QString>("queda");

    QTest::newRow("registration number: digits only") << "mnu_Arquitectos" << 1 << "1a2-3 "
                                                      << "123";
    // The ñ is refused although it is a letter, and the space before it too, while the lower-case
    // x stays as typed.
    QTest::newRow("NIF: letters, digits and minus") << "mnu_Aparejadores" << 4 << "x-12 ñ"
                                                    << "x-12";
    QTest::newRow("surname: anything") << "mnu_Arquitectos" << 3 << QStringLiteral("de la Peña")
                                       << QStringLiteral("de la Peña");
    QTest::newRow("client NIF") << "mnu_Clientes" << 3 << "B-1.2"
                                << "B-12";
    // The slash and the letter are dropped and the minus stays, so "2004/-1a" leaves "2004-1".
    QTest::newRow("expedient number: digits and minus") << "mnu_Proyectos" << 1 << "2004/-1a"
                                                        << "2004-1";
}

void TestBuscar::teclasDelValor()
{
    QFETCH(QString, accion);
    QFETCH(int, campo);
    QFETCH(QString, tecleado);
    QFETCH(QString, queda);

    frmBuscar* lista = abrirLista(accion);
    QVERIFY(lista);
    lista->fra_CamposBusqueda->cbo_CampoBusqueda->setCurrentIndex(campo);
    // Typed in and not set with setText, which raises no key events and would say nothing about
    // the keys accepted.
    pulsarTeclas(lista->fra_CamposBusqueda->msk_ValorBusqueda, tecleado);
    QCOMPARE(lista->fra_CamposBusqueda->msk_ValorBusqueda->text(), queda);
}

void TestBuscar::mascaraDeFechaAlSalirDelCampo()
{
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_Proyectos"));
    QVERIFY(lista);
    BarraBusqueda* barra = lista->fra_CamposBusqueda;
    QFocusEvent salida(QEvent::FocusOut, Qt::TabFocusReason);

    // The untouched mask is searched as it shows: every project with a visa date.
    barra->cbo_CampoBusqueda->setCurrentIndex(6);
    // Choosing the field is not enough: the mask is put on when the field list loses the focus.
    QApplication::sendEvent(barra->cbo_CampoBusqueda, &salida);
    // displayText() includes the mask's blanks, while text() leaves them out, so only the former
    // can show the untouched mask.
    QCOMPARE(barra->msk_ValorBusqueda->displayText(), QStringLiteral("__/__/____"));
    barra->tlb_BotoneraBuscar->actions().first()->trigger();
    // K3, present when the list opens, drops out. The order also differs from the opening one,
    // where K4 comes first.
    QCOMPARE(clavesDe(lista), (QStringList {"K1", "K2", "K4"}));

    // Passing through the field list with another field drops mask and value.
    barra->cbo_CampoBusqueda->setCurrentIndex(2);
    QApplication::sendEvent(barra->cbo_CampoBusqueda, &salida);
    QCOMPARE(barra->msk_ValorBusqueda->inputMask(), QString());
    QCOMPARE(barra->msk_ValorBusqueda->text(), QString());
}

// The clicks build on each other, because each one reverses the direction left by the one before.
void TestBuscar::ordenarPorColumna()
{
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_Arquitectos"));
    QVERIFY(lista);
    QHeaderView* encabezado = lista->lvw_Resultados->header();

    // Numbers sort as text, and the one direction of the list alternates from click to click.
    emit encabezado->sectionClicked(0);
    // The first click sorts downwards. Compared as text, "7" comes before "500" because 7 is
    // greater than 5, whatever the length of the numbers.
    QCOMPARE(columnaDe(lista, 0), (QStringList {"99", "7", "500", "45", "123", "12"}));
    emit encabezado->sectionClicked(0);
    // Upwards, "12" precedes "123" because it is the beginning of it.
    QCOMPARE(columnaDe(lista, 0), (QStringList {"12", "123", "45", "500", "7", "99"}));
    emit encabezado->sectionClicked(1);
    // The third click is the first on this column and still sorts downwards, since the direction
    // belongs to the list and not to the column. The quote and the SQL words in the name are shown
    // as plain text.
    QCOMPARE(columnaDe(lista, 1).first(), QStringLiteral("Robert'); DROP TABLE OTROS;--"));

    // The sorting stays on for later searches.
    lista->fra_CamposBusqueda->tlb_BotoneraBuscar->actions().first()->trigger();
    // The search loads the rows again with no field chosen; without the kept sorting they would
    // return in the list's own order.
    QCOMPARE(columnaDe(lista, 1).first(), QStringLiteral("Robert'); DROP TABLE OTROS;--"));
}

// This defines main(), so it can stand in only one of the source files that share the class.
// Q_OBJECT is in the header, so no .moc file is included here.
QTEST_MAIN(TestBuscar)
