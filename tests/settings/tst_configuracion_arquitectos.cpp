/*
 * Tests how architects and the company are searched for, taken from the pick list, cleared and
 * saved in the settings window. The buttons img_Buscar_N and img_Borrar_N count from 0, with 0 to
 * 3 for the architects and 4 for the company, while codigo() uses 1 to 4 and 0, so the tests
 * convert between the two. Picking and clearing change only the window; the Config row changes on
 * save. The names are read from the boxes and the codes from the window's own store, which the
 * tests change independently.
 */
#include "tests/settings/tst_configuracion.h"

using namespace pruebasConfiguracion;

// ---- architects and company ----

void TestConfiguracion::buscarRechazado_data()
{
    QTest::addColumn<int>("indice");
    QTest::addColumn<QStringList>("nombres");

    // A name made only of spaces counts as missing.
    QTest::newRow("arquitecto 2 sin el 1") << 1 << QStringList {" ", "", "", ""};
    QTest::newRow("arquitecto 3 sin el 2") << 2 << QStringList {"Ana", "", "Eva", ""};
    // Architects 2 and 3 are present, so this row fails only if every earlier place is checked and
    // not just the one before.
    QTest::newRow("arquitecto 4 sin el 1") << 3 << QStringList {"", "Luis", "Eva", ""};
}

void TestConfiguracion::buscarRechazado()
{
    QFETCH(int, indice);
    QFETCH(QStringList, nombres);

    sembrarConfig();
    ScopedDialogs dialogos;
    QWidget* ventana = abrirConfiguracion(*m_entorno);
    // The seeded row has architects 1 and 2, so the gaps are made by writing to the boxes after
    // loading. The refusal must therefore judge the box texts, not the codes.
    for (int i = 0; i < 4; ++i)
        control(ventana, QStringLiteral("txt_Arquitecto_%1").arg(i + 1))->setText(nombres.at(i));
    // A pick list still open from an earlier search is closed even when the search is refused.
    pulsar(ventana, QStringLiteral("img_Buscar_0"));
    // Without this check the final one would prove nothing, since a list that never opened is also
    // not open.
    QVERIFY(frmBuscarSeleccionar::abierta(ventana));

    dialogos->expectMessage(
        Button::Ok,
        QStringLiteral("Antes de incluir este arquitecto, debe completar primero los arquitectos anteriores"));
    pulsar(ventana, QStringLiteral("img_Buscar_%1").arg(indice));
    QVERIFY(!frmBuscarSeleccionar::abierta(ventana));
}

void TestConfiguracion::buscarYDevolver_data()
{
    QTest::addColumn<int>("indice");
    QTest::addColumn<TipoLista>("tipoLista");
    QTest::addColumn<OrigenSeleccion>("origen");
    // cajas and esperados run in parallel: the box at each position must show the text at the same
    // position.
    QTest::addColumn<QStringList>("cajas");
    QTest::addColumn<QStringList>("esperados");

    // With no company set, picking architect 1 also fills the practice's address and NIF.
    QTest::newRow("arquitecto 1, sin sociedad")
        << 0 << TipoLista::ArquitectosSimple << OrigenSeleccion::ConfiguracionArquitecto
        << QStringList {"txt_Arquitecto_1", "txt_NumColegiado_1", "txt_Domicilio", "txt_NIF"}
        << QStringList {"Luis Pérez", "1234", "C/ Arquitecto 1", "12345678Z"};
    QTest::newRow("sociedad") << 4 << TipoLista::ArquitectosSociedad << OrigenSeleccion::ConfiguracionSociedad
                              << QStringList {"txt_Sociedad", "txt_NumRegistro", "txt_Domicilio", "txt_NIF"}
                              << QStringList {"Estudio", "88", "C/ Estudio 2", "B22111111"};
}

void TestConfiguracion::buscarYDevolver()
{
    QFETCH(int, indice);
    QFETCH(TipoLista, tipoLista);
    QFETCH(OrigenSeleccion, origen);
    QFETCH(QStringList, cajas);
    QFETCH(QStringList, esperados);

    // One architect and one company share the category and differ in esS, so each search must list
    // just one of them.
    m_entorno->ejecutar(QStringLiteral(
        "INSERT INTO OTROS (Categoria, esS, NumColegiado, Nombre_Cli, Ape_Cli, NIF, \"Dirección_Cli\") VALUES "
        "('ARQUITECTO', 0, 1234, 'Luis', 'Pérez', '12345678Z', 'C/ Arquitecto 1')"));
    m_entorno->ejecutar(QStringLiteral(
        "INSERT INTO OTROS (Categoria, esS, NumColegiado, Nombre_Cli, Ape_Cli, NIF, \"Dirección_Cli\") VALUES "
        "('ARQUITECTO', 1, 88, 'Estudio', NULL, 'B22111111', 'C/ Estudio 2')"));
    ScopedDialogs dialogos;
    // No Config row is seeded here, so opening the window gives the load warning; it is the single
    // dialog counted below.
    dialogos->expectMessage(Button::Ok, QStringLiteral("No se han podido cargar"));
    QWidget* ventana = abrirConfiguracion(*m_entorno);
    // Architect 1 and the company are never refused.
    pulsar(ventana, QStringLiteral("img_Buscar_%1").arg(indice));
    QCOMPARE(dialogos->shown().size(), 1);

    frmBuscarSeleccionar* lista = frmBuscarSeleccionar::abierta(ventana);
    QVERIFY(lista);
    QCOMPARE(lista->windowTitle(), QStringLiteral("Buscar arquitecto"));
    QCOMPARE(lista->TipoLista, tipoLista);
    QCOMPARE(lista->Origen, std::optional(origen));
    // The list numbers architects from 1 and uses 0 for the company, so button 0 gives 1 and
    // button 4 gives 0.
    QCOMPARE(int(lista->Indice), indice == 4 ? 0 : indice + 1);

    QCOMPARE(lista->lvw_Resultados->model()->rowCount(), 1);
    // Item views receive mouse input on their viewport, and visualRect() is in viewport
    // coordinates, so the click goes there and not to the view itself.
    const QRect primera = lista->lvw_Resultados->visualRect(lista->lvw_Resultados->model()->index(0, 0));
    QTest::mouseClick(lista->lvw_Resultados->viewport(), Qt::LeftButton, {}, primera.center());
    QTest::mouseClick(lista->cmd_Seleccionar, Qt::LeftButton);
    QVERIFY(!frmBuscarSeleccionar::abierta(ventana));
    for (qsizetype i = 0; i < cajas.size(); ++i)
        QCOMPARE(texto(ventana, cajas.at(i)), esperados.at(i));
    // The insert leaves the code to the database, so only its presence can be checked.
    QVERIFY(!codigo(ventana, indice == 4 ? 0 : 1).isEmpty());

    // What the pick list wrote is an unsaved change.
    dialogos->expectMessage(Button::No, PreguntaCambios);
    // Answering No discards the change and still closes the window.
    pulsar(ventana, QStringLiteral("cmd_Cerrar"));
    QVERIFY(!configuracion(*m_entorno));
}

void TestConfiguracion::borrar_data()
{
    QTest::addColumn<int>("indice");
    QTest::addColumn<bool>("conSociedad");
    QTest::addColumn<bool>("arquitectoEnOtros");
    QTest::addColumn<QString>("arquitecto1");
    QTest::addColumn<QString>("domicilio");
    QTest::addColumn<QStringList>("nombresDespues");

    // Used by rows that clear the company, which must leave the four architects' names alone.
    const QStringList todos {"Luis Pérez", "Eva Ruiz", "Pablo Sanz", "Rosa Gil"};
    // While a company is named, the address belongs to it, so clearing architect 1 leaves "C/
    // Sociedad 1" in place. The next row has no company and expects an empty address.
    QTest::newRow("arquitecto 1 con sociedad guarda el contacto")
        << 0 << true << true << "Luis Pérez"
        << "C/ Sociedad 1" << QStringList {"", "Eva Ruiz", "Pablo Sanz", "Rosa Gil"};
    QTest::newRow("arquitecto 1 sin sociedad vacía el contacto")
        << 0 << false << true << "Luis Pérez"
        << "" << QStringList {"", "Eva Ruiz", "Pablo Sanz", "Rosa Gil"};
    QTest::newRow("arquitecto 2 deja el 3 y el 4")
        << 1 << true << true << "Luis Pérez"
        << "C/ Sociedad 1" << QStringList {"Luis Pérez", "", "Pablo Sanz", "Rosa Gil"};
    // Once the company is gone, the address is looked up in OTROS for architect 1.
    QTest::newRow("sociedad trae el contacto del arquitecto 1") << 4 << true << true << "Luis Pérez"
                                                                << "C/ Arquitecto 1" << todos;
    // Architect 1 is still named in the window but has no row in OTROS, so there is no address to
    // bring and the box ends up empty.
    QTest::newRow("sociedad con el arquitecto 1 ya borrado") << 4 << true << false << "Luis Pérez"
                                                             << "" << todos;
    // Here the OTROS row exists but the name box is empty, and that is enough for no address to be
    // brought.
    QTest::newRow("sociedad sin arquitecto 1") << 4 << true << true << ""
                                               << "" << QStringList {"", "Eva Ruiz", "Pablo Sanz", "Rosa Gil"};
}

void TestConfiguracion::borrar()
{
    QFETCH(int, indice);
    QFETCH(bool, conSociedad);
    QFETCH(bool, arquitectoEnOtros);
    QFETCH(QString, arquitecto1);
    QFETCH(QString, domicilio);
    QFETCH(QStringList, nombresDespues);

    sembrarConfig();
    // A company with the same number must not be taken for architect 1.
    m_entorno->ejecutar(QStringLiteral("INSERT INTO OTROS (Categoria, esS, NumColegiado, \"Dirección_Cli\") "
                                       "VALUES ('ARQUITECTO', 1, 1234, 'C/ Otra sociedad')"));
    // The category is written in mixed case on purpose of the match: the row that clears the
    // company expects this address, so the lookup must ignore case. The Null NIF serves the empty
    // box check further down.
    if (arquitectoEnOtros)
        m_entorno->ejecutar(QStringLiteral("INSERT INTO OTROS (Categoria, esS, NumColegiado, \"Dirección_Cli\", NIF) "
                                           "VALUES ('Arquitecto', 0, 1234, 'C/ Arquitecto 1', NULL)"));
    // Gives architects 3 and 4 codes as well, before the window loads them, so that clearing one
    // place can be told apart from clearing several.
    m_entorno->ejecutar(QStringLiteral("UPDATE Config SET CodArq3 = 3, CodArq4 = 4"));
    ScopedDialogs dialogos;
    QWidget* ventana = abrirConfiguracion(*m_entorno);
    const QStringList antes {arquitecto1, "Eva Ruiz", "Pablo Sanz", "Rosa Gil"};
    for (int i = 0; i < 4; ++i) {
        control(ventana, QStringLiteral("txt_Arquitecto_%1").arg(i + 1))->setText(antes.at(i));
        // Writing to a name box must not disturb the stored code: even where architect 1 is set to
        // an empty name, its code is still 1.
        QCOMPARE(codigo(ventana, i + 1), QString::number(i + 1));
    }
    // Only the name box is emptied and the company's code stays, so the box alone decides whether
    // there is a company.
    if (!conSociedad)
        control(ventana, QStringLiteral("txt_Sociedad"))->clear();

    pulsar(ventana, QStringLiteral("img_Borrar_%1").arg(indice));
    QCOMPARE(texto(ventana, QStringLiteral("txt_Domicilio")), domicilio);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(texto(ventana, QStringLiteral("txt_Arquitecto_%1").arg(i + 1)), nombresDespues.at(i));
    // A cleared architect loses code and registration number together with the name; otherwise a
    // save could store a code without its person.
    if (indice < 4) {
        QCOMPARE(codigo(ventana, indice + 1), QString());
        QCOMPARE(texto(ventana, QStringLiteral("txt_NumColegiado_%1").arg(indice + 1)), QString());
    } else {
        for (const char* vacia : {"txt_Sociedad", "txt_NumRegistro"})
            QCOMPARE(texto(ventana, QString::fromLatin1(vacia)), QString());
        QCOMPARE(codigo(ventana, 0), QString());
        // A Null column of OTROS gives an empty box.
        QCOMPARE(texto(ventana, QStringLiteral("txt_NIF")), QString());
    }
    // Nothing is stored before the save.
    QCOMPARE(columna(QStringLiteral("Domicilio")).toString(), QStringLiteral("C/ Sociedad 1"));
}

void TestConfiguracion::codigosGuardados_data()
{
    QTest::addColumn<QString>("accion");
    QTest::addColumn<QString>("columnaCodigo");
    // Either the literal text expected in the column, "<Null>" for a Null, or "elegida" for the
    // code picked during the test.
    QTest::addColumn<QString>("esperado");

    QTest::newRow("sociedad elegida") << "elegir sociedad"
                                      << "CodSoc"
                                      << "elegida";
    QTest::newRow("arquitecto 2 borrado") << "borrar arquitecto 2"
                                          << "CodArq2"
                                          << "<Null>";
    // A code that is not a number must survive a save unchanged when nobody touches that
    // architect.
    QTest::newRow("código ilegible sin tocar") << "nada"
                                               << "CodArq3"
                                               << "tres";
    QTest::newRow("código ilegible elegido de nuevo") << "elegir arquitecto 3"
                                                      << "CodArq3"
                                                      << "elegida";
}

// The codes of the practice's people reach the stored row as loaded, chosen or cleared: the
// window keeps them, their hidden boxes only show them.
void TestConfiguracion::codigosGuardados()
{
    QFETCH(QString, accion);
    QFETCH(QString, columnaCodigo);
    QFETCH(QString, esperado);

    sembrarConfig();
    // Puts text in a code column, which the window has to keep as text: codigo() returns "tres"
    // after loading.
    m_entorno->ejecutar(QStringLiteral("UPDATE Config SET CodArq3 = 'tres', Arq3Nom = 'Pablo Sanz'"));
    m_entorno->ejecutar(QStringLiteral(
        "INSERT INTO OTROS (Codigo_Cli, Categoria, esS, NumColegiado, Nombre_Cli, Ape_Cli) VALUES "
        "(50, 'ARQUITECTO', 1, 77, 'Estudio Norte', NULL), (51, 'ARQUITECTO', 0, 4321, 'Pablo', 'Sanz')"));
    // Code 50 is the company and 51 the architect. The rows that pick nothing also get 51 here but
    // never compare with it.
    const QString elegido = accion == QLatin1String("elegir sociedad") ? QStringLiteral("50") : QStringLiteral("51");
    ScopedDialogs dialogos;
    QWidget* ventana = abrirConfiguracion(*m_entorno);
    // Adds 1, 2 and 9 to OTROS; the text code "tres" is skipped because it is not an integer.
    registrarNombrados();
    QCOMPARE(codigo(ventana, 3), QStringLiteral("tres"));

    if (accion.startsWith(QStringLiteral("elegir"))) {
        pulsar(ventana,
               accion == QLatin1String("elegir sociedad") ? QStringLiteral("img_Buscar_4")
                                                          : QStringLiteral("img_Buscar_2"));
        frmBuscarSeleccionar* lista = frmBuscarSeleccionar::abierta(ventana);
        QVERIFY(lista);
        // The list identifies its rows by "K" followed by the code, for example "K50" for the
        // company.
        QVERIFY(m_entorno->seleccionarFila(*lista, QStringLiteral("K") + elegido));
        QTest::mouseClick(lista->cmd_Seleccionar, Qt::LeftButton);
        QVERIFY(!frmBuscarSeleccionar::abierta(ventana));
    } else if (accion == QLatin1String("borrar arquitecto 2")) {
        // Button 1 counts from 0 and so clears architect 2.
        pulsar(ventana, QStringLiteral("img_Borrar_1"));
    }
    dialogos->expectMessage(Button::Ok, Guardada);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());

    const QVariant guardado = columna(columnaCodigo);
    // Null is turned into a visible marker because toString() would make it look like an empty
    // text. When the company is picked, for example, CodSoc changes from 9 to 50 and is compared
    // with "50".
    QCOMPARE(guardado.isNull() ? QStringLiteral("<Null>") : guardado.toString(),
             esperado == QLatin1String("elegida") ? elegido : esperado);
    // The other codes are stored as loaded.
    if (columnaCodigo != QLatin1String("CodArq2"))
        QCOMPARE(columna(QStringLiteral("CodArq2")).toInt(), 2);
    // No row touches architect 1, so its code must remain 1 whatever else was saved.
    QCOMPARE(columna(QStringLiteral("CodArq1")).toInt(), 1);
}
