/*
 * Checks what the settings window writes to the Config table and to the ini file when it is saved
 * or closed, and when it must refuse. A test puts a row into Config, opens the window, changes
 * boxes by typing or by setText, queues the expected dialogs and clicks Save or Close. It then
 * reads the table back with SQL, so a value is judged as stored and not as shown. Dialogs must be
 * queued before the click that raises them, in the order they appear. The rows of the _data
 * methods feed the test of the same name.
 */
#include "base/ficheroIni.h"
#include "tests/settings/tst_configuracion.h"

using namespace pruebasConfiguracion;

// ---- save ----

void TestConfiguracion::guardarCadaPestana()
{
    sembrarConfig();
    // This architect has every contact value but the fax, which is NULL. Once the company is
    // cleared these values must reach Config, the missing fax as an empty text.
    m_entorno->ejecutar(QStringLiteral(
        "INSERT INTO OTROS (Categoria, esS, NumColegiado, Nombre_Cli, Ape_Cli, NIF, \"Dirección_Cli\", cp, "
        "Municipio_Cli, Provincia_Cli, Tfno_Cli, Fax_Cli, TelMovil, Correo_Cli) VALUES ('ARQUITECTO', 0, 1234, "
        "'Luis', 'Pérez', '12345678Z', 'C/ Arquitecto 1', '22002', 'Jaca', 'Huesca', '974111111', NULL, "
        "'611111111', 'luis@correo.es')"));
    // The explicit code 7 is what the row key "K7" and the later CodArq2 = 7 refer to.
    m_entorno->ejecutar(QStringLiteral("INSERT INTO OTROS (Codigo_Cli, Categoria, esS, NumColegiado, Nombre_Cli, "
                                       "Ape_Cli) VALUES (7, 'ARQUITECTO', 0, 321, 'Ana', 'Gómez')"));
    ScopedDialogs dialogos;
    QWidget* ventana = abrirConfiguracion(*m_entorno);

    // Tab "Usuarios": architect 2 handed back by the pick list, the company cleared, which brings
    // architect 1's contact data back.
    pulsar(ventana, QStringLiteral("img_Buscar_1"));
    frmBuscarSeleccionar* lista = frmBuscarSeleccionar::abierta(ventana);
    // The click returns with the pick list still open, so the test can work in it; it must exist
    // before it is dereferenced below.
    QVERIFY(lista);
    QVERIFY(m_entorno->seleccionarFila(*lista, QStringLiteral("K7")));
    QTest::mouseClick(lista->cmd_Seleccionar, Qt::LeftButton);
    QCOMPARE(codigo(ventana, 2), QStringLiteral("7"));
    QCOMPARE(texto(ventana, QStringLiteral("txt_Arquitecto_2")), QStringLiteral("Ana Gómez"));
    QCOMPARE(texto(ventana, QStringLiteral("txt_NumColegiado_2")), QStringLiteral("321"));
    pulsar(ventana, QStringLiteral("img_Borrar_4"));
    QCOMPARE(texto(ventana, QStringLiteral("txt_Domicilio")), QStringLiteral("C/ Arquitecto 1"));
    // Tab "Parámetros".
    reemplazar(ventana, QStringLiteral("txt_ModuloM"), QStringLiteral("512.25"));
    reemplazar(ventana, QStringLiteral("txt_Iva"), QStringLiteral("21"));
    reemplazar(ventana, QStringLiteral("txt_Irpf"), QStringLiteral("7"));
    reemplazar(ventana, QStringLiteral("txt_UbicacionAgenciaTributaria"), QStringLiteral("Jaca"));

    dialogos->expectMessage(Button::Ok, Guardada);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QCOMPARE(dialogos->shown().last().title, QStringLiteral("Información"));
    QVERIFY(!configuracion(*m_entorno));

    const platform::db::Rows filas = m_entorno->consultar(QStringLiteral("SELECT * FROM Config"));
    QCOMPARE(filas.size(), 1);
    const platform::db::Row& fila = filas.first();
    // An invalid QVariant stands for NULL and "" for an empty text. Unused codes are expected as
    // NULL, unused names and numbers as empty texts.
    const std::pair<const char*, QVariant> esperados[] = {
        {"CodArq1", 1},
        {"CodArq2", 7},
        {"CodArq3", QVariant()},
        {"CodArq4", QVariant()},
        {"Arq1Nom", "Luis Pérez"},
        {"Arq2Nom", "Ana Gómez"},
        {"Arq3Nom", ""},
        {"Arq4Nom", ""},
        {"Arq1Col", "1234"},
        {"Arq2Col", "321"},
        {"Arq3Col", ""},
        {"Arq4Col", ""},
        {"CodSoc", QVariant()},
        {"SocNom", ""},
        {"SocReg", ""},
        {"NIF", "12345678Z"},
        {"Domicilio", "C/ Arquitecto 1"},
        {"CP", "22002"},
        {"Municipio", "Jaca"},
        {"Provincia", "Huesca"},
        {"Telefono", "974111111"},
        {"Fax", ""},
        {"TfnMovil", "611111111"},
        {"CorreoElectronico", "luis@correo.es"},
        {"PaginaWeb", "www.estudio.es"},
        {"Modulo", 512.25},
        {"IVA", 21},
        {"IRPF", 7},
        {"AgenciaTributaria", "Jaca"},
    };
    // The list must cover the whole table: a column added to Config makes this fail until it is
    // listed here.
    QCOMPARE(fila.count(), int(std::size(esperados)));
    for (const auto& [nombre, valor] : esperados) {
        const QVariant guardado = fila.value(QString::fromLatin1(nombre));
        // A NULL and an empty text both turn into an empty string, so they are told apart by
        // isValid() before the texts are compared. Comparing as text lets the number 21 match
        // whether it is stored as an integer or as a text.
        QVERIFY2(guardado.isValid() == valor.isValid(), nombre);
        if (valor.isValid())
            QCOMPARE(guardado.toString(), valor.toString());
    }
    QCOMPARE(m_entorno->leerIni(QStringLiteral("BD"), QStringLiteral("ruta")), m_entorno->baseDatos.folder());

    // The next opening shows what was stored.
    ventana = abrirConfiguracion(*m_entorno);
    // The module was typed as "512.25" and stored as the number 512.25; the window shows it with
    // the decimal comma.
    QCOMPARE(texto(ventana, QStringLiteral("txt_ModuloM")), QStringLiteral("512,25"));
    QCOMPARE(texto(ventana, QStringLiteral("txt_Arquitecto_2")), QStringLiteral("Ana Gómez"));
    QCOMPARE(codigo(ventana, 0), QString());
}

void TestConfiguracion::guardarTrasCambiosDeOtroPuesto_data()
{
    QTest::addColumn<Button>("respuesta");

    QTest::newRow("Sí: the window's values replace the other's") << Button::Yes;
    QTest::newRow("No: nothing stored, the window keeps what was typed") << Button::No;
}

// Saving a row that changed since the window was opened must ask first. Yes writes the whole
// window over the row, including boxes the user did not touch; No leaves both the row and the
// window as they are.
void TestConfiguracion::guardarTrasCambiosDeOtroPuesto()
{
    QFETCH(Button, respuesta);
    sembrarConfig();
    ScopedDialogs dialogos;
    QWidget* ventana = abrirConfiguracion(*m_entorno);
    registrarNombrados();
    // Read before the other station's update, because after Yes this old number must be back in
    // the table.
    const QString fax = texto(ventana, QStringLiteral("txt_Fax"));
    // Another workstation stores a new fax number while this window is open.
    m_entorno->ejecutar(QStringLiteral("UPDATE Config SET Fax = 'otro fax'"));
    reemplazar(ventana, QStringLiteral("txt_ModuloM"), QStringLiteral("500"));

    dialogos->expectMessage(respuesta, QStringLiteral("Otro usuario ha modificado este registro"));
    // The notice that the settings were saved follows only a Yes; after No the question is the
    // sole dialog.
    if (respuesta == Button::Yes)
        dialogos->expectMessage(Button::Ok, Guardada);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));

    QVERIFY(dialogos->verifyAllConsumed());
    // No is the default button, so a careless Enter does not overwrite the other user's work.
    QCOMPARE(dialogos->shown().first().defaultButton, Button::No);
    if (respuesta == Button::Yes) {
        // The fax was not edited here, yet it returns to the window's value: the save writes the
        // row as a whole and does not merge single columns.
        QCOMPARE(columna(QStringLiteral("Modulo")).toDouble(), 500.0);
        QCOMPARE(columna(QStringLiteral("Fax")).toString(), fax);
        QVERIFY(!configuracion(*m_entorno));
    } else {
        // 485.5 is the module from before the edit, so neither the typed 500 nor the old fax has
        // reached the table.
        QCOMPARE(columna(QStringLiteral("Modulo")).toDouble(), 485.5);
        QCOMPARE(columna(QStringLiteral("Fax")).toString(), QStringLiteral("otro fax"));
        QCOMPARE(configuracion(*m_entorno), ventana);
        QCOMPARE(texto(ventana, QStringLiteral("txt_ModuloM")), QStringLiteral("500"));
    }
}

// Saves a window that is empty except for the three obligatory numbers, to fix which columns
// become NULL and which become empty texts.
void TestConfiguracion::guardarVacios()
{
    // No database folder in "inicio.ini": the save must not write an empty one.
    QVERIFY(m_entorno->programa.writeIni("[Opciones]\r\ninicio=1\r\n"));
    // The module is left out of the row, and a save without one is refused; that is why it is
    // typed below.
    m_entorno->ejecutar(QStringLiteral("INSERT INTO Config (IVA, IRPF) VALUES (16, 15)"));
    ScopedDialogs dialogos;
    QWidget* ventana = abrirConfiguracion(*m_entorno);
    reemplazar(ventana, QStringLiteral("txt_ModuloM"), QStringLiteral("485"));
    dialogos->expectMessage(Button::Ok, Guardada);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));

    // An empty code has to be NULL, not 0 or an empty text.
    for (const char* codigo : {"CodArq1", "CodArq2", "CodArq3", "CodArq4", "CodSoc"})
        QVERIFY2(!columna(QString::fromLatin1(codigo)).isValid(), codigo);
    for (const char* textoVacio : {"Arq1Nom", "Arq4Col", "SocNom", "NIF", "PaginaWeb", "AgenciaTributaria"}) {
        const QVariant valor = columna(QString::fromLatin1(textoVacio));
        // Valid but empty means that '' was stored. A NULL would fail here, although its text is
        // empty too.
        QVERIFY2(valor.isValid(), textoVacio);
        QCOMPARE(valor.toString(), QString());
    }
    QCOMPARE(columna(QStringLiteral("Modulo")).toDouble(), 485.0);
    QFile ini(m_entorno->programa.iniPath());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    // The whole file is searched, so a key that merely contains "ruta", such as "rutaExcel", would
    // fail this as well.
    QVERIFY(!ini.readAll().contains("ruta"));
}

// Saved, reopened and saved again without an edit, the settings row stays as the first save wrote
// it, each value of the same kind.
void TestConfiguracion::guardarSinCambios_data()
{
    // The statement that creates the settings row; an empty one stands for the usual seeded
    // settings.
    QTest::addColumn<QString>("fila");
    QTest::newRow("as this program writes it") << QString();
    QTest::newRow("decimal module, no codes")
        << QStringLiteral("INSERT INTO Config (CodArq1, Arq1Nom, Arq1Col, SocNom, Modulo, IVA, IRPF, "
                          "AgenciaTributaria) VALUES (NULL, 'Ana', '12', '', 487.5, 21, 7, 'Jaca')");
    // The address has 4 + 120 + 3 = 127 characters. It must survive two saves without being cut.
    QTest::newRow("a web page longer than a box would take")
        << QStringLiteral("INSERT INTO Config (PaginaWeb, Modulo, IVA, IRPF) VALUES ('www.") + QString(120, u'e')
            + QStringLiteral(".es', 485, 16, 15)");
    // 2147483647 is the largest signed 32-bit number, so a code at the limit must come back
    // without overflow or rounding.
    QTest::newRow("a company and four architects")
        << QStringLiteral("INSERT INTO Config (CodArq1, CodArq2, CodArq3, CodArq4, CodSoc, SocNom, SocReg, Modulo, "
                          "IVA, IRPF) VALUES (1, 2, 3, 2147483647, 9, 'Estudio SL', 'R-1', 500, 16, 15)");
}

void TestConfiguracion::guardarSinCambios()
{
    QFETCH(QString, fila);
    if (fila.isEmpty())
        sembrarConfig();
    else
        m_entorno->ejecutar(fila);
    // Lists every column as name=literal:type. With quote() and typeof() an integer 16 gives
    // IVA=16:integer and a text gives IVA='16':text, so a save that only changed the kind of a
    // value shows up too. A NULL gives NULL:null and so differs from ''.
    const auto volcado = [this] {
        QStringList valores;
        const platform::db::Rows filas = m_entorno->consultar(QStringLiteral("SELECT * FROM Config"));
        for (const platform::db::Row& f : filas) {
            for (int i = 0; i < f.count(); ++i) {
                // The inner query has no WHERE and only its first row is used, which fits a table
                // with a single row. A second row in Config would lengthen the list and so make
                // the comparison fail.
                const platform::db::Rows tipo = m_entorno->consultar(
                    QStringLiteral("SELECT typeof(\"%1\") AS t, quote(\"%1\") AS q FROM Config").arg(f.columnName(i)));
                valores.append(f.columnName(i) + u'=' + tipo.first().text(QStringLiteral("q")) + u':'
                               + tipo.first().text(QStringLiteral("t")));
            }
        }
        return valores;
    };
    // One complete round: open the window, save without touching a box, wait until it has closed.
    // The dialogs are local to the round, so the second one starts with an empty queue.
    const auto guardar = [this] {
        ScopedDialogs dialogos;
        QWidget* ventana = abrirConfiguracion(*m_entorno);
        registrarNombrados();
        dialogos->expectMessage(Button::Ok, Guardada);
        pulsar(ventana, QStringLiteral("cmd_Guardar"));
        QVERIFY(dialogos->verifyAllConsumed());
        // Waits with the event loop running, as the window may go only after the click has
        // returned.
        QTRY_VERIFY(!configuracion(*m_entorno));
    };
    guardar();
    // The dump is taken after the first save, not before it. That save may still turn a NULL into
    // an empty text; from then on nothing may change.
    const QStringList antes = volcado();
    guardar();
    QCOMPARE(volcado(), antes);
}

// Numbers stored as texts that are no number (as an earlier program could leave them) show as they
// were stored, never as empty boxes, and a save of something else writes them back as they were;
// an edit of the box puts the box's check back.
void TestConfiguracion::numerosIlegiblesComoSeGuardaron_data()
{
    QTest::addColumn<QString>("modulo");
    QTest::addColumn<QString>("iva");
    QTest::addColumn<QString>("irpf");
    QTest::newRow("units, words and a percent sign") << "487,5 euros"
                                                     << "veintiuno"
                                                     << "7 %";
    QTest::newRow("point thousands and two commas") << "1.2.3"
                                                    << "1,2,3"
                                                    << "15,,5";
    QTest::newRow("longer than their boxes")
        << QStringLiteral("quinientos setenta y cinco euros con cincuenta") << "21 por ciento"
        << "quince por ciento";
}

void TestConfiguracion::numerosIlegiblesComoSeGuardaron()
{
    QFETCH(QString, modulo);
    QFETCH(QString, iva);
    QFETCH(QString, irpf);
    m_entorno->ejecutar(
        QStringLiteral("INSERT INTO Config (Arq1Nom, SocNom, Modulo, IVA, IRPF) "
                       "VALUES ('Ana', '', :Modulo, :Iva, :Irpf)"),
        {{QStringLiteral(":Modulo"), modulo}, {QStringLiteral(":Iva"), iva}, {QStringLiteral(":Irpf"), irpf}});
    // Reads the three numbers together with their storage types, because a text turned into a
    // number, or the reverse, has to be noticed even where both look alike.
    const auto guardados = [this] {
        return m_entorno->consultar(QStringLiteral("SELECT Modulo, IVA, IRPF, AgenciaTributaria, typeof(Modulo) AS tm, "
                                                   "typeof(IVA) AS ti, typeof(IRPF) AS tr FROM Config"));
    };
    // Taken before the window opens, so it holds the values exactly as the table took them from
    // the INSERT.
    const platform::db::Row antes = guardados().first();
    ScopedDialogs dialogos;
    QWidget* ventana = abrirConfiguracion(*m_entorno);
    // The third row has texts longer than a user could type into these boxes (the module takes 8
    // characters), and they must still appear uncut.
    QCOMPARE(texto(ventana, QStringLiteral("txt_ModuloM")), modulo);
    QCOMPARE(texto(ventana, QStringLiteral("txt_Iva")), iva);
    QCOMPARE(texto(ventana, QStringLiteral("txt_Irpf")), irpf);

    // Only this box is edited. The three unreadable numbers stay untouched, so the check for valid
    // numbers must let them pass and the save must go through.
    reemplazar(ventana, QStringLiteral("txt_UbicacionAgenciaTributaria"), QStringLiteral("Soria"));
    dialogos->expectMessage(Button::Ok, Guardada);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());
    QTRY_VERIFY(!configuracion(*m_entorno));
    const platform::db::Row despues = guardados().first();
    QCOMPARE(despues.text(QStringLiteral("AgenciaTributaria")), QStringLiteral("Soria"));
    // Compared as values and by type: "veintiuno" must still be a text and must not have become 0
    // or NULL.
    for (const char* columna : {"Modulo", "IVA", "IRPF", "tm", "ti", "tr"})
        QCOMPARE(despues.value(QString::fromLatin1(columna)), antes.value(QString::fromLatin1(columna)));

    // The box's check applies to a text typed over the stored one: the save is refused.
    ventana = abrirConfiguracion(*m_entorno);
    // Pasted: the key filter would not let the second comma be typed.
    control(ventana, QStringLiteral("txt_ModuloM"))->setText(QStringLiteral("1,2,3"));
    // "1,2,3" differs from the stored module in all rows, even from "1.2.3", so it counts as an
    // edit and loses the leniency given to a stored text.
    dialogos->expectMessage(Button::Ok, QStringLiteral("El valor '1,2,3' no es un número válido"));
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QVERIFY(dialogos->verifyAllConsumed());
    // The refused save must leave the stored module as it was.
    QCOMPARE(guardados().first().value(QStringLiteral("Modulo")), antes.value(QStringLiteral("Modulo")));
}

// Makes the database refuse the new row and checks that the old one is still there, that the ini
// file is unchanged and that the user can go on editing.
void TestConfiguracion::guardarFallido()
{
    sembrarConfig();
    ScopedDialogs dialogos;
    QWidget* ventana = abrirConfiguracion(*m_entorno);
    registrarNombrados();
    // The new row is refused after the old one has been deleted inside the transaction.
    m_entorno->ejecutar(
        QStringLiteral("CREATE TRIGGER rechazar BEFORE INSERT ON Config BEGIN SELECT RAISE(ABORT, 'rechazada'); END"));
    reemplazar(ventana, QStringLiteral("txt_Iva"), QStringLiteral("21"));
    // Read before the save, to show that a failed save does not touch the database folder in the
    // ini file.
    const QString ruta = m_entorno->leerIni(QStringLiteral("BD"), QStringLiteral("ruta"));

    dialogos->expectMessage(Button::Ok, ErrorRegistrado);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    // The error text names the procedure that failed, here the handler of the Save button.
    QVERIFY(dialogos->shown().last().text.contains(QStringLiteral("Procedimiento: cmd_Guardar_Click")));
    // The old row was deleted and must have come back with the rollback: IVA is 16 again, not the
    // typed 21, and the company name is still there.
    QCOMPARE(columna(QStringLiteral("IVA")).toInt(), 16);
    QCOMPARE(columna(QStringLiteral("SocNom")).toString(), QStringLiteral("Estudio SLP"));
    QCOMPARE(m_entorno->leerIni(QStringLiteral("BD"), QStringLiteral("ruta")), ruta);
    // The window stays open with what the user typed.
    QCOMPARE(configuracion(*m_entorno), ventana);
    QCOMPARE(texto(ventana, QStringLiteral("txt_Iva")), QStringLiteral("21"));

    // The typed 21 was not stored, so it still counts as a change and closing has to ask. No
    // discards it.
    dialogos->expectMessage(Button::No, PreguntaCambios);
    pulsar(ventana, QStringLiteral("cmd_Cerrar"));
    QVERIFY(!configuracion(*m_entorno));
}

// Unlike a refused row, an ini file that cannot be written does not undo the save: the user is
// warned, the table keeps the new values and the window closes.
void TestConfiguracion::guardarSinPoderEscribirIni()
{
    sembrarConfig();
    ScopedDialogs dialogos;
    QWidget* ventana = abrirConfiguracion(*m_entorno);
    registrarNombrados();
    // A folder where "inicio.ini" was cannot be written over.
    QVERIFY(QFile::remove(m_entorno->programa.iniPath()));
    QVERIFY(QDir().mkdir(m_entorno->programa.iniPath()));
    reemplazar(ventana, QStringLiteral("txt_Iva"), QStringLiteral("21"));

    // The order matters: first the warning about the file, then the notice that the settings were
    // saved.
    dialogos->expectMessage(Button::Ok, NoEscrito);
    dialogos->expectMessage(Button::Ok, Guardada);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QCOMPARE(dialogos->shown().first().title, QStringLiteral("Aviso"));
    QCOMPARE(columna(QStringLiteral("IVA")).toInt(), 21);
    QVERIFY(!configuracion(*m_entorno));
    QCOMPARE(m_entorno->terminaciones(), 0);
}

void TestConfiguracion::validacion_data()
{
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QStringList>("nombres");
    QTest::addColumn<QStringList>("parametros");
    QTest::addColumn<QString>("mensaje");
    // The tab that must be in front after the refusal: 0 for the architects, 1 for the parameters.
    QTest::addColumn<int>("pestanaEsperada");
    // The box that must have the focus. The rows with repeated architects leave it empty, and then
    // the focus is not checked.
    QTest::addColumn<QString>("foco");

    const QStringList sinCodigos {"", "", "", ""};
    const QStringList sinNombres {"", "", "", ""};
    const QStringList parametros {"485", "16", "15"};
    const QString repetido = QStringLiteral("No se puede incluir dos veces al arquitecto %1.\n"
                                            "Por favor, elimine los arquitectos repetidos");
    // The message carries the name without its outer blanks: " Ana Gil " is reported as "Ana Gil".
    QTest::newRow("arquitecto 1 repetido en el 3")
        << QStringList {"5", "", "5", ""} << QStringList {" Ana Gil ", "", "Ana Gil", ""} << parametros
        << repetido.arg(QStringLiteral("Ana Gil")) << 0 << "";
    // The codes decide, not the names: "6" and " 6" are the same architect although the boxes say
    // Luis and Pablo. The message takes the name from the earlier slot.
    QTest::newRow("2 y 4 iguales con el 1 vacío")
        << QStringList {"", "6", "", " 6"} << QStringList {"", "Luis", "", "Pablo"} << parametros
        << repetido.arg(QStringLiteral("Luis")) << 0 << "";
    QTest::newRow("3 y 4 iguales") << QStringList {"1", "2", "3", "3"} << QStringList {"A", "B", "C", "D"} << parametros
                                   << repetido.arg(QStringLiteral("C")) << 0 << "";
    // Four empty codes are equal to each other but are no repetition. If they were taken for one,
    // the message would be about architects and not about the module.
    QTest::newRow("huecos vacíos no se repiten y falta el módulo")
        << sinCodigos << sinNombres << QStringList {"", "16", "15"}
        << "El módulo M es obligatorio.\nPor favor, escriba un valor" << 1 << "txt_ModuloM";
    // A box with only blanks counts as empty. With module and IVA both missing, only the module is
    // reported: the check stops at the first fault.
    QTest::newRow("módulo e IVA vacíos: sólo el módulo")
        << sinCodigos << sinNombres << QStringList {"  ", "", "15"}
        << "El módulo M es obligatorio.\nPor favor, escriba un valor" << 1 << "txt_ModuloM";
    QTest::newRow("IVA vacío") << sinCodigos << sinNombres << QStringList {"485", "", "15"}
                               << "El porcentaje de IVA es obligatorio.\nPor favor, escriba un valor" << 1 << "txt_Iva";
    QTest::newRow("IRPF vacío") << sinCodigos << sinNombres << QStringList {"485", "16", ""}
                                << "El porcentaje de IRPF es obligatorio.\nPor favor, escriba un valor" << 1
                                << "txt_Irpf";
    const QString noEsNumero = QStringLiteral("El valor '%1' no es un número válido.\n"
                                              "Por favor, escriba un número con la coma como separador decimal");
    QTest::newRow("módulo con varias comas") << sinCodigos << sinNombres << QStringList {"1,2,3", "16", "15"}
                                             << noEsNumero.arg(QStringLiteral("1,2,3")) << 1 << "txt_ModuloM";
    QTest::newRow("módulo que no es un número, entre blancos")
        << sinCodigos << sinNombres << QStringList {"  1,2,3 ", "16", "15"} << noEsNumero.arg(QStringLiteral("1,2,3"))
        << 1 << "txt_ModuloM";
    // A lone comma is not empty, so it gets past the obligatory check and must be caught as no
    // number.
    QTest::newRow("IRPF que no es un número") << sinCodigos << sinNombres << QStringList {"485", "16", ","}
                                              << noEsNumero.arg(QStringLiteral(",")) << 1 << "txt_Irpf";
}

void TestConfiguracion::validacion()
{
    QFETCH(QStringList, codigos);
    QFETCH(QStringList, nombres);
    QFETCH(QStringList, parametros);
    QFETCH(QString, mensaje);
    QFETCH(int, pestanaEsperada);
    QFETCH(QString, foco);

    sembrarConfig();
    // The codes as a load gives them: the window keeps them, their hidden boxes only show them.
    for (int i = 0; i < 4; ++i) {
        const QString codigo = codigos.at(i);
        // The slots count from 1, so i = 0 updates CodArq1. An empty code goes in as NULL, as the
        // window itself would store it.
        m_entorno->ejecutar(QStringLiteral("UPDATE Config SET CodArq%1 = :Codigo").arg(i + 1),
                            {{QStringLiteral(":Codigo"), codigo.isEmpty() ? QVariant() : QVariant(codigo)}});
    }
    // Read back rather than taken from the row, so the final comparison uses the form in which the
    // table holds it.
    const QVariant codigo2 = columna(QStringLiteral("CodArq2"));
    ScopedDialogs dialogos;
    QWidget* ventana = abrirConfiguracion(*m_entorno);
    for (int i = 0; i < 4; ++i) {
        // Outer blanks are ignored on both sides, since a code such as " 6" may come back with or
        // without its blank.
        QCOMPARE(codigo(ventana, i + 1).trimmed(), codigos.at(i).trimmed());
        // setText does not pass through the key filter, so names and numbers that could not be
        // typed still reach the check.
        control(ventana, QStringLiteral("txt_Arquitecto_%1").arg(i + 1))->setText(nombres.at(i));
    }
    const char* cajas[] = {"txt_ModuloM", "txt_Iva", "txt_Irpf"};
    for (int i = 0; i < 3; ++i)
        control(ventana, QString::fromLatin1(cajas[i]))->setText(parametros.at(i));
    // Starts on a tab that no row expects, so tab 0 or 1 in front afterwards is the work of the
    // check.
    control<QTabWidget>(ventana, QStringLiteral("mst_1"))->setCurrentIndex(2);

    // Any text is accepted here; the whole message is compared below, including its second line.
    dialogos->expectMessage(Button::Ok);
    pulsar(ventana, QStringLiteral("cmd_Guardar"));
    QCOMPARE(dialogos->shown().size(), 1);
    QCOMPARE(dialogos->shown().first().text, mensaje);
    QCOMPARE(dialogos->shown().first().title, QStringLiteral("Aviso"));
    QCOMPARE(dialogos->shown().first().icon, platform::ui::Icon::Exclamation);
    QCOMPARE(pestana(ventana), pestanaEsperada);
    if (!foco.isEmpty())
        QCOMPARE(focoDe(ventana), foco);
    QCOMPARE(configuracion(*m_entorno), ventana);
    // A refused save writes nothing: the code is as set above and the module is still 485.5,
    // whatever the box says.
    QCOMPARE(columna(QStringLiteral("CodArq2")), codigo2);
    QCOMPARE(columna(QStringLiteral("Modulo")).toDouble(), 485.5);
}

void TestConfiguracion::teclas_data()
{
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("inicial");
    QTest::addColumn<bool>("seleccionarTodo");
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<bool>("salir");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("el punto escribe una coma") << "txt_ModuloM"
                                               << "" << false << "12.5" << false << "12,5";
    // The point is turned into a comma first and then refused as a second one, so "1,2.3" leaves
    // "1,23".
    QTest::newRow("una segunda coma no entra") << "txt_ModuloM"
                                               << "" << false << "1,2.3" << false << "1,23";
    // With the whole text selected the old comma is about to be replaced, so it must not block the
    // new one.
    QTest::newRow("una coma sustituye el texto entero") << "txt_ModuloM"
                                                        << "7,5" << true << "," << false << ",";
    // Leaving the box puts the missing zero before a leading comma: ",75" becomes "0,75". A
    // trailing comma, as in "12,", is left alone.
    QTest::newRow("coma inicial al salir") << "txt_ModuloM"
                                           << "" << false << ",75" << true << "0,75";
    QTest::newRow("un número completo no cambia al salir") << "txt_ModuloM"
                                                           << "" << false << "7,5" << true << "7,5";
    QTest::newRow("coma final se queda") << "txt_ModuloM"
                                         << "" << false << "12," << true << "12,";
    QTest::newRow("letras y signo fuera") << "txt_ModuloM"
                                          << "" << false << "a1-b2" << false << "12";
    QTest::newRow("módulo hasta 8 caracteres") << "txt_ModuloM"
                                               << "" << false << "123456789" << false << "12345678";
    // Letters and the comma are dropped, and the 3 no longer fits after two digits: "a1,b2c3"
    // leaves "12".
    QTest::newRow("IVA sólo cifras, dos") << "txt_Iva"
                                          << "" << false << "a1,b2c3" << false << "12";
    // The point is dropped here and not turned into a comma, since this box takes whole numbers:
    // "1.5" leaves "15".
    QTest::newRow("IRPF sin punto") << "txt_Irpf"
                                    << "" << false << "1.5" << false << "15";
}

void TestConfiguracion::teclas()
{
    QFETCH(QString, caja);
    QFETCH(QString, inicial);
    QFETCH(bool, seleccionarTodo);
    QFETCH(QString, teclas);
    QFETCH(bool, salir);
    QFETCH(QString, esperado);

    ScopedDialogs dialogos;
    // No settings are seeded in this test, so opening the window reports that they could not be
    // loaded. The message must be queued before the window is opened.
    dialogos->expectMessage(Button::Ok, QStringLiteral("No se han podido cargar"));
    QWidget* ventana = abrirConfiguracion(*m_entorno);
    QLineEdit* linea = control(ventana, caja);
    linea->setText(inicial);
    if (seleccionarTodo)
        linea->selectAll();
    else
        linea->end(false);
    // The keys go in one by one, so each passes through the filter, which setText above does not
    // do.
    QTest::keyClicks(linea, teclas);
    if (salir)
        salirDe(linea);
    QCOMPARE(linea->text(), esperado);
}

void TestConfiguracion::pistaNIF()
{
    sembrarConfig();
    ScopedDialogs dialogos;
    QWidget* ventana = abrirConfiguracion(*m_entorno);
    QLineEdit* nif = control(ventana, QStringLiteral("txt_NIF"));
    QLabel* aviso = control<QLabel>(ventana, QStringLiteral("lbl_Aviso"));

    // The event is sent straight to the box, so the hint does not depend on the window being
    // active on the desktop.
    QFocusEvent entrada(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(nif, &entrada);
    // isHidden() tells whether the label itself was hidden, whereas isVisible() would also depend
    // on the windows around it.
    QVERIFY(!aviso->isHidden());
    QVERIFY(!control<QLabel>(ventana, QStringLiteral("img_Aviso"))->isHidden());
    QCOMPARE(aviso->text(), QStringLiteral("NIF del arquitecto 1 o CIF de la Sociedad (si se ha proporcionado)"));

    // Leaving the box drops the outer blanks and puts the letters in upper case: "  b22000000x "
    // becomes "B22000000X".
    nif->setText(QStringLiteral("  b22000000x "));
    salirDe(nif);
    QVERIFY(aviso->isHidden());
    QCOMPARE(aviso->text(), QString());
    QCOMPARE(nif->text(), QStringLiteral("B22000000X"));
}

void TestConfiguracion::cierre_data()
{
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("nuevo");
    // A Button held as int. None means that closing must not ask at all.
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<bool>("cerrada");
    QTest::addColumn<QString>("municipioGuardado");

    const int sinPregunta = int(Button::None);
    QTest::newRow("sin cambios") << ""
                                 << "" << sinPregunta << true << "Huesca";
    // Upper and lower case are not told apart when looking for changes, so "HUESCA" over "Huesca"
    // closes without a question and is not stored.
    QTest::newRow("sólo mayúsculas") << "txt_Municipio"
                                     << "HUESCA" << sinPregunta << true << "Huesca";
    // Texts set in turn, separated by '|'.
    QTest::newRow("cambio deshecho") << "txt_Municipio"
                                     << "Jaca|Huesca" << sinPregunta << true << "Huesca";
    // Numbers are compared by value: "16,0" is the stored 16 and so is no change.
    QTest::newRow("número escrito de otro modo") << "txt_Iva"
                                                 << "16,0" << sinPregunta << true << "Huesca";
    QTest::newRow("número cambiado y No") << "txt_Iva"
                                          << "21" << int(Button::No) << true << "Huesca";
    // A blank at the end does count as a change, unlike a difference in case.
    QTest::newRow("blanco al final y No") << "txt_Municipio"
                                          << "Huesca " << int(Button::No) << true << "Huesca";
    QTest::newRow("devuelto por la lista y No") << "txt_Arquitecto_3"
                                                << "Pablo Sanz" << int(Button::No) << true << "Huesca";
    QTest::newRow("cancelar") << "txt_Municipio"
                              << "Jaca" << int(Button::Cancel) << false << "Huesca";
    QTest::newRow("sí guarda y cierra") << "txt_Municipio"
                                        << "Jaca" << int(Button::Yes) << true << "Jaca";
    // Yes starts a save, which the empty IRPF box stops; the window must then stay open although
    // the user asked to close it.
    QTest::newRow("sí con IRPF vacío") << "txt_Irpf"
                                       << "" << int(Button::Yes) << false << "Huesca";
}

void TestConfiguracion::cierre()
{
    QFETCH(QString, caja);
    QFETCH(QString, nuevo);
    QFETCH(int, respuesta);
    QFETCH(bool, cerrada);
    QFETCH(QString, municipioGuardado);

    sembrarConfig();
    ScopedDialogs dialogos;
    QWidget* ventana = abrirConfiguracion(*m_entorno);
    registrarNombrados();
    if (!caja.isEmpty()) {
        // Splitting "Jaca|Huesca" sets two texts in turn, the last being the stored one. Splitting
        // "" still gives one empty text, and that is how the IRPF row empties its box.
        for (const QString& texto : nuevo.split(QLatin1Char('|')))
            control(ventana, caja)->setText(texto);
    }
    const auto contestada = Button(respuesta);
    // Yes brings a second dialog, the saved notice or the refusal, depending on whether the row
    // expects the window to close. No and Cancel bring only the question.
    if (contestada != Button::None)
        dialogos->expectMessage(contestada, PreguntaCambios);
    if (contestada == Button::Yes && cerrada)
        dialogos->expectMessage(Button::Ok, Guardada);
    if (contestada == Button::Yes && !cerrada)
        dialogos->expectMessage(Button::Ok, QStringLiteral("El porcentaje de IRPF es obligatorio."));
    pulsar(ventana, QStringLiteral("cmd_Cerrar"));

    if (contestada != Button::None) {
        const platform::ui::Message& pregunta = dialogos->shown().first();
        QCOMPARE(pregunta.title, QStringLiteral("Pregunta"));
        QCOMPARE(pregunta.buttons, Buttons::YesNoCancel);
        // Yes is the default, so Enter saves the changes rather than losing them.
        QCOMPARE(pregunta.defaultButton, Button::Yes);
    }
    QCOMPARE(configuracion(*m_entorno) == nullptr, cerrada);
    // Only the row that answers Yes and saves has the new town in the table; in the others
    // "Huesca" must still be stored.
    QCOMPARE(columna(QStringLiteral("Municipio")).toString(), municipioGuardado);
    // The refused save must lead the user to the empty box, on the parameters tab.
    if (!cerrada && contestada == Button::Yes) {
        QCOMPARE(pestana(ventana), 1);
        QCOMPARE(focoDe(ventana), QStringLiteral("txt_Irpf"));
    }
}
