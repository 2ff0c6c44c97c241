#include "tests/lists/tst_buscar.h"
#include "tests/support/clavesLista.h"

using namespace pruebasBuscar;

void TestBuscar::eliminar_data()
{
    QTest::addColumn<QString>("accion");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("pregunta");
    // Counts that must be 0 after the deletion, and counts of rows that must stay.
    QTest::addColumn<QString>("borradas");
    QTest::addColumn<QString>("conservadas");
    QTest::addColumn<int>("cuantasConservadas");

    QTest::newRow("project with its link rows")
        << "mnu_Proyectos"
        << "K1" << QStringLiteral("¿Está seguro de eliminar el proyecto con expediente número 2004/001?")
        << "SELECT (SELECT COUNT(*) FROM Proyectos_A WHERE PryCod = 1) + (SELECT COUNT(*) FROM Arquitectos_Proyecto "
           "WHERE PryCod = 1) + (SELECT COUNT(*) FROM Autores_Proyecto WHERE PryCod = 1) + (SELECT COUNT(*) FROM "
           "Aparejadores_Proyecto WHERE PryCod = 1) + (SELECT COUNT(*) FROM Constructores_Proyecto WHERE PryCod = 1)"
        << "SELECT (SELECT COUNT(*) FROM Arquitectos_Proyecto) + (SELECT COUNT(*) FROM Autores_Proyecto) + (SELECT "
           "COUNT(*) FROM Aparejadores_Proyecto) + (SELECT COUNT(*) FROM Constructores_Proyecto) + (SELECT COUNT(*) "
           "FROM datosA2 WHERE PRYNOM = 'Vivienda unifamiliar')"
        << 5;
    QTest::newRow("architect; the projects naming it keep their copies")
        << "mnu_Arquitectos"
        << "K2" << QStringLiteral("¿Está seguro de eliminar el arquitecto ana o'neill?")
        << "SELECT COUNT(*) FROM OTROS WHERE Codigo_Cli = 2"
        << "SELECT COUNT(*) FROM Arquitectos_Proyecto WHERE Codigo_Arq = 2 AND NumCol = '12'" << 1;
    QTest::newRow("architects' company, whose surname is empty")
        << "mnu_Arquitectos"
        << "K3" << QStringLiteral("¿Está seguro de eliminar el arquitecto Estudio 100% Arquitectura ?")
        << "SELECT COUNT(*) FROM OTROS WHERE Codigo_Cli = 3"
        << "SELECT COUNT(*) FROM OTROS" << 9;
    QTest::newRow("technical architect") << "mnu_Aparejadores"
                                         << "K6"
                                         << QStringLiteral(
                                                "¿Está seguro de eliminar el arquitecto técnico Lucía Núñez?")
                                         << "SELECT COUNT(*) FROM OTROS WHERE Codigo_Cli = 6"
                                         << "SELECT COUNT(*) FROM Aparejadores_Proyecto WHERE Codigo_Apa = 6" << 1;
    QTest::newRow("contractor") << "mnu_Contratistas"
                                << "K9"
                                << QStringLiteral("¿Está seguro de eliminar el contratista Obras García e Hijos?")
                                << "SELECT COUNT(*) FROM OTROS WHERE Codigo_Cli = 9"
                                << "SELECT COUNT(*) FROM OTROS" << 9;
    QTest::newRow("client with its own representative")
        << "mnu_Clientes"
        << "K2" << QStringLiteral("¿Está seguro de eliminar el cliente Empresa S.L. ?")
        << "SELECT (SELECT COUNT(*) FROM CLIENTES WHERE Codigo_Cli = 2) + (SELECT COUNT(*) FROM REPRESENTANTES WHERE "
           "Codigo_Cli = 1)"
        << "SELECT COUNT(*) FROM REPRESENTANTES" << 1;
    QTest::newRow("client sharing its representative with another")
        << "mnu_Clientes"
        << "K5" << QStringLiteral("¿Está seguro de eliminar el cliente Uno Compartido?")
        << "SELECT COUNT(*) FROM CLIENTES WHERE Codigo_Cli = 5"
        << "SELECT COUNT(*) FROM REPRESENTANTES WHERE Codigo_Cli = 2" << 1;
    QTest::newRow("fee invoice with its fee lines")
        << "mnu_B1"
        << "K1" << QStringLiteral("¿Está seguro de eliminar el impreso seleccionado?")
        << "SELECT (SELECT COUNT(*) FROM datosB1B3B4 WHERE Clave = 1) + (SELECT COUNT(*) FROM "
           "Detalle_Factura_Honorarios WHERE Id_Factura = 1)"
        << "SELECT COUNT(*) FROM Detalle_Factura_Honorarios WHERE Id_Factura = 2" << 1;
    QTest::newRow("site-direction notice with its three lists")
        << "mnu_ComunicadoDireccionCoordinador"
        << "K1" << QStringLiteral("¿Está seguro de eliminar el impreso seleccionado?")
        << "SELECT (SELECT COUNT(*) FROM datosCOMUNICADO_DIRECCION_Y_COORDINADOR WHERE Clave = 1) + (SELECT COUNT(*) "
           "FROM DirectoresObra_Impreso WHERE Id_Impreso = 1) + (SELECT COUNT(*) FROM DirectoresDeEjecucion_Impreso "
           "WHERE Id_Impreso = 1) + (SELECT COUNT(*) FROM CoordinadorSS_Impreso WHERE Id_Impreso = 1)"
        << "SELECT (SELECT COUNT(*) FROM DirectoresObra_Impreso) + (SELECT COUNT(*) FROM "
           "DirectoresDeEjecucion_Impreso) + (SELECT COUNT(*) FROM CoordinadorSS_Impreso)"
        << 3;
    QTest::newRow("B2 impreso; the A1 of the same table stays")
        << "mnu_B2"
        << "K2" << QStringLiteral("¿Está seguro de eliminar el impreso seleccionado?")
        << "SELECT COUNT(*) FROM datosA1B2 WHERE Clave = 2"
        << "SELECT COUNT(*) FROM datosA1B2" << 1;
    QTest::newRow("withholding certificate")
        << "mnu_B4_Ajeno"
        << "K1" << QStringLiteral("¿Está seguro de eliminar el impreso seleccionado?")
        << "SELECT COUNT(*) FROM datosB4 WHERE Clave = 1"
        << "SELECT COUNT(*) FROM datosB4" << 1;
}

void TestBuscar::eliminar()
{
    QFETCH(QString, accion);
    QFETCH(QString, clave);
    QFETCH(QString, pregunta);
    QFETCH(QString, borradas);
    QFETCH(QString, conservadas);
    QFETCH(int, cuantasConservadas);

    frmBuscar* lista = abrirLista(accion);
    QVERIFY(lista);
    const int antes = lista->modelo().numeroFilas();
    // A search by a field that the deletion clears.
    BarraBusqueda* barra = lista->fra_CamposBusqueda;
    barra->cbo_CampoBusqueda->setCurrentIndex(1);
    barra->msk_ValorBusqueda->setText(
        lista->modelo().fila(testsupport::posicionDeClave(lista->modelo(), clave)).texto(0));
    barra->tlb_BotoneraBuscar->actions().first()->trigger();
    elegirFila(lista, clave);

    (*m_dialogos)->expectMessage(Button::Yes, pregunta);
    (*m_dialogos)->expectMessage(Button::Ok, QStringLiteral("Operación de borrado realizada correctamente"));
    QTest::mouseClick(lista->cmd_Eliminar, Qt::LeftButton);
    QVERIFY((*m_dialogos)->verifyAllConsumed());
    const auto& mostrados = (*m_dialogos)->shown();
    QCOMPARE(mostrados.size(), 2);
    QCOMPARE(mostrados.at(0).text, pregunta);
    QCOMPARE(mostrados.at(0).title, QStringLiteral("Pregunta"));
    QCOMPARE(mostrados.at(0).icon, Icon::Question);
    QCOMPARE(mostrados.at(0).defaultButton, Button::No);
    QCOMPARE(mostrados.at(1).title, QStringLiteral("Información"));
    QCOMPARE(mostrados.at(1).icon, Icon::Information);

    QCOMPARE(escalar(borradas), 0);
    QCOMPARE(escalar(conservadas), cuantasConservadas);
    // The search was cleared and every remaining row is listed again.
    QCOMPARE(barra->cbo_CampoBusqueda->currentIndex(), -1);
    QCOMPARE(barra->msk_ValorBusqueda->text(), QString());
    QCOMPARE(lista->modelo().numeroFilas(), antes - 1);
    QVERIFY(!(testsupport::posicionDeClave(lista->modelo(), clave) >= 0));
    QCOMPARE(lista->sta_1->texto(), QStringLiteral("Número de registros hallados: %1").arg(antes - 1));
    QVERIFY(!modFunciones::conexion().isOpen());
}

void TestBuscar::eliminarRechazado()
{
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_Proyectos"));
    QVERIFY(lista);
    BarraBusqueda* barra = lista->fra_CamposBusqueda;
    barra->cbo_CampoBusqueda->setCurrentIndex(3);
    barra->msk_ValorBusqueda->setText(QStringLiteral("a"));
    barra->tlb_BotoneraBuscar->actions().first()->trigger();
    const QStringList antes = clavesDe(lista);
    elegirFila(lista, QStringLiteral("K2"));

    (*m_dialogos)->expectMessage(Button::No, QStringLiteral("2008/010"));
    QTest::mouseClick(lista->cmd_Eliminar, Qt::LeftButton);
    QVERIFY((*m_dialogos)->verifyAllConsumed());
    QCOMPARE(escalar(QStringLiteral("SELECT COUNT(*) FROM Proyectos_A")), 4);
    QCOMPARE(escalar(QStringLiteral("SELECT COUNT(*) FROM Arquitectos_Proyecto")), 3);
    // The list is searched again with the same field and value.
    QCOMPARE(barra->cbo_CampoBusqueda->currentIndex(), 3);
    QCOMPARE(barra->msk_ValorBusqueda->text(), QStringLiteral("a"));
    QCOMPARE(clavesDe(lista), antes);
}

void TestBuscar::eliminarLoYaBorrado()
{
    frmBuscar* lista = abrirLista(QStringLiteral("mnu_Proyectos"));
    QVERIFY(lista);
    elegirFila(lista, QStringLiteral("K2"));
    // Another workstation deleted the project meanwhile.
    m_entorno->ejecutar(QStringLiteral("DELETE FROM Proyectos_A WHERE PryCod = 2"));

    (*m_dialogos)->expectMessage(Button::Yes, QStringLiteral("2008/010"));
    (*m_dialogos)->expectMessage(Button::Ok, QStringLiteral("ya no existe"));
    QTest::mouseClick(lista->cmd_Eliminar, Qt::LeftButton);
    QVERIFY((*m_dialogos)->verifyAllConsumed());
    for (const platform::ui::Message& mensaje : (*m_dialogos)->shown())
        QVERIFY(!mensaje.text.contains(QLatin1String("correctamente")));
    // Nothing else was deleted, and the list shows what is left.
    QCOMPARE(escalar(QStringLiteral("SELECT COUNT(*) FROM Arquitectos_Proyecto WHERE PryCod = 2")), 1);
    QCOMPARE(clavesDe(lista), (QStringList {"K4", "K1", "K3"}));
}

void TestBuscar::busquedaDentroDeUnaTransaccionDeGuardado()
{
    // A person window's save reopens its list before it commits.
    platform::db::Connection& conexion = modFunciones::conexion();
    conexion.open(modFunciones::cadenaConexion);
    {
        platform::db::Transaction transaccion(conexion);
        modFunciones::transaccionAbierta = true;
        conexion.execute(QStringLiteral("INSERT INTO OTROS (Categoria, NumColegiado, Nombre_Cli, Ape_Cli) VALUES "
                                        "('ARQUITECTO', 77, 'Nueva', 'Arquitecta')"));
        frmBuscar* lista = abrirLista(QStringLiteral("mnu_Arquitectos"));
        QVERIFY(lista);
        QCOMPARE(lista->modelo().numeroFilas(), 7);
        QVERIFY(conexion.isOpen());
        QCOMPARE(conexion.transactionDepth(), 1);
        transaccion.commit();
        modFunciones::transaccionAbierta = false;
    }
    conexion.close();
}
