/*
 * Exercises the update set from three sides: the updater's checks before it changes anything, the
 * manifest parser on raw bytes, and the packages that scripts/paquete builds. The refusal tests
 * damage a fresh fixture's set, run the update, and compare the outcome, the message text and the
 * untouched database and program. The package tests run the real script, unpack the archive with
 * tar and feed its "Actualizacion" folder to the updater, through its window or directly. Data
 * functions supply the rows, and their "cambio" column must match a branch of the test that reads
 * it.
 */
#include "tests/updater/tst_updater.h"

using namespace pruebasUpdater;

// Each row pairs a kind of damage with the file that the message must name. "alterado" picks the
// expected outcome: true for something present under the name that differs from the manifest
// (NoCoincide), false for nothing there (FaltaFichero). The named pipe therefore counts as
// altered, since the name does exist.
void tst_Updater::conjunto_rechazado_data()
{
    QTest::addColumn<QString>("cambio");
    QTest::addColumn<QString>("fichero");
    QTest::addColumn<bool>("alterado");

    QTest::newRow("no manifest") << "sin manifiesto" << modManifiesto::nombreFichero << false;
    QTest::newRow("program missing and not listed") << "sin programa" << nombrePrograma << false;
    QTest::newRow("program altered, same size") << "programa alterado" << nombrePrograma << true;
    QTest::newRow("program replaced by a named pipe") << "programa tubería" << nombrePrograma << true;
    QTest::newRow("document truncated") << "documento cortado" << QStringLiteral("LC_DireccionObra.pdf") << true;
    QTest::newRow("listed extra file missing") << "extra ausente" << QStringLiteral("Notas.txt") << false;
    QTest::newRow("listed extra file altered") << "extra alterado" << QStringLiteral("Notas.txt") << true;
    QTest::newRow("updater altered") << "actualizador alterado" << QStringLiteral("Planora_2") << true;
}

// A missing, altered or unlisted file of the update set stops the run with that file's message
// before the database, its copy or any installed file is touched.
void tst_Updater::conjunto_rechazado()
{
    QFETCH(QString, cambio);
    QFETCH(QString, fichero);
    QFETCH(bool, alterado);

    // The fixture starts with a complete, valid set, so the branch below introduces the one defect
    // under test. A "cambio" that matched no branch would leave the set valid, and the outcome
    // checks would then fail.
    Instalacion instalacion;
    const QStringList todos = QStringList {nombrePrograma, QStringLiteral("Vacio.rtf")} + documentos;
    const QString manifiesto = instalacion.nuevo(modManifiesto::nombreFichero);
    if (cambio == QStringLiteral("sin manifiesto")) {
        QVERIFY(QFile::remove(manifiesto));
    } else if (cambio == QStringLiteral("sin programa")) {
        instalacion.escribirManifiesto(todos.mid(1));
        QVERIFY(QFile::remove(instalacion.nuevo(nombrePrograma)));
    } else if (cambio == QStringLiteral("programa alterado")) {
        // The set's own program reads "programa 2008". The replacement has the same 13 bytes in
        // length, so a comparison of sizes would pass and the SHA-256 has to give it away.
        QVERIFY(escribir(instalacion.nuevo(nombrePrograma), "programa 2009", ejecutable));
    } else if (cambio == QStringLiteral("programa tubería")) {
        QVERIFY(QFile::remove(instalacion.nuevo(nombrePrograma)));
        // Opening a pipe for reading blocks until a writer appears, and none ever does here. The
        // updater has to look at the kind of file before opening it, otherwise this row hangs
        // instead of failing.
        QCOMPARE(::mkfifo(QFile::encodeName(instalacion.nuevo(nombrePrograma)).constData(), 0644), 0);
    } else if (cambio == QStringLiteral("documento cortado")) {
        QVERIFY(escribir(instalacion.nuevo(fichero), "nuevo"));
    } else if (cambio == QStringLiteral("extra ausente")) {
        // The order matters: the file is written, listed while it exists, and then removed, which
        // leaves a manifest line with no file behind it. It also shows that a file the updater
        // does not otherwise require becomes required once the manifest lists it.
        QVERIFY(escribir(instalacion.nuevo(fichero), "notas"));
        instalacion.escribirManifiesto(todos + QStringList {fichero});
        QVERIFY(QFile::remove(instalacion.nuevo(fichero)));
    } else if (cambio == QStringLiteral("extra alterado")) {
        QVERIFY(escribir(instalacion.nuevo(fichero), "notas"));
        instalacion.escribirManifiesto(todos + QStringList {fichero});
        // "notas" and "notaS" are both five bytes long, so this alteration too shows in the hash
        // and not in the size.
        QVERIFY(escribir(instalacion.nuevo(fichero), "notaS"));
    } else if (cambio == QStringLiteral("actualizador alterado")) {
        QVERIFY(escribir(instalacion.nuevo(fichero), "actualizador", ejecutable));
        instalacion.escribirManifiesto(todos + QStringList {fichero});
        QVERIFY(escribir(instalacion.nuevo(fichero), "actualizadoR", ejecutable));
    }
    // Read after the set has been damaged and before the run, so the later comparison covers every
    // byte of the database file, not just its tables.
    const QByteArray base = leer(instalacion.baseDatos());

    const auto resultado = instalacion.actualizar();

    if (alterado) {
        QCOMPARE(resultado.fin, Fin::NoCoincide);
        QCOMPARE(resultado.mensaje.text,
                 QStringLiteral("El fichero %1 de los ficheros extraídos no coincide con el que describe el manifiesto "
                                "de la actualización (manifiesto.sha256): está dañado o ha sido modificado. No se ha "
                                "cambiado nada.\nPor favor, vuelva a extraer los ficheros de la actualización e "
                                "inténtelo de nuevo")
                     .arg(fichero));
    } else {
        QCOMPARE(resultado.fin, Fin::FaltaFichero);
        QCOMPARE(resultado.mensaje.text,
                 QStringLiteral("No se ha podido localizar el fichero %1 en los ficheros extraídos.\nPor favor, "
                                "inténtelo de nuevo para actualizar correctamente el programa")
                     .arg(fichero));
    }
    QCOMPARE(resultado.mensaje.title, QStringLiteral("Aviso"));
    QCOMPARE(leer(instalacion.baseDatos()), base);
    // This is where a run keeps its copy of the database. Its absence shows that the set was
    // judged before the backup step, not merely before the migration.
    QVERIFY(!QFileInfo::exists(instalacion.en(QStringLiteral("Logs/Usuarios_2008.qst"))));
    QCOMPARE(leer(instalacion.en(nombrePrograma)), QByteArray("programa 2005"));
    QVERIFY(!QFileInfo::exists(instalacion.en(QStringLiteral("Contratos/Vacio.rtf"))));
    QCOMPARE(ocultosEn(instalacion.carpeta()), QStringList());
}

// "cambio" is either a tag in angle brackets, which selects a special way to spoil the manifest,
// or a plain name that goes into an otherwise well-formed tenth line. "defecto" is the exact
// wording that the message places after "no es válido:".
void tst_Updater::manifiesto_defectuoso_data()
{
    QTest::addColumn<QString>("cambio");
    QTest::addColumn<QString>("defecto");

    // The fixture's manifest has nine lines: a line added is the tenth.
    QTest::newRow("parent folder") << "../inicio.ini"
                                   << "la línea 10 nombra algo fuera de la carpeta de la actualización (../inicio.ini)";
    QTest::newRow("absolute path") << "/etc/passwd"
                                   << "la línea 10 nombra una ruta absoluta (/etc/passwd)";
    QTest::newRow("backslash") << "..\\Planora"
                               << "la línea 10 contiene una barra invertida (..\\Planora)";
    // The path would stay inside the set's folder, yet it is refused with the same words as
    // "../inicio.ini": an entry has to be a bare file name with no folder in it.
    QTest::newRow("sub-folder") << "Documentos/a.pdf"
                                << "la línea 10 nombra algo fuera de la carpeta de la actualización (Documentos/a.pdf)";
    // The program stands on the fixture's first line, so naming it again on the added line gives
    // the pair 1 and 10. The message reports both positions.
    QTest::newRow("duplicate name") << "Planora"
                                    << "el fichero Planora aparece dos veces (líneas 1 y 10)";
    QTest::newRow("malformed line") << "<mal formada>"
                                    << "la línea 10 no tiene la forma «SHA-256 tamaño nombre» (Planora 12)";
    QTest::newRow("escape in a name") << "<escape>"
                                      << "la línea 10 contiene caracteres de control";
    QTest::newRow("binary") << "<binario>"
                            << "no es un fichero de texto (contiene bytes que no son UTF-8)";
    QTest::newRow("a NUL") << "<nulo>"
                           << "contiene caracteres nulos, así que no es un fichero de texto";
    QTest::newRow("over 1 MB") << "<grande>"
                               << "ocupa más de 1 MB";
    QTest::newRow("a named pipe") << "<tubería>"
                                  << "no es un fichero normal (es un dispositivo, una tubería o un socket)";
    QTest::newRow("a folder") << "<carpeta>"
                              << "es una carpeta, no un fichero";
    QTest::newRow("a size beyond the limit")
        << "<enorme>"
        << "la línea 10 da a Notas.txt un tamaño mayor que el admitido (999999999999 bytes)";
    // The opposite of a listed file that is missing: here the file is in the set and its line is
    // not. The names cover the program, the empty document, one of the association's documents and
    // a contract template.
    for (const QString& nombre : {nombrePrograma, QStringLiteral("Vacio.rtf"), QStringLiteral("LC_DireccionObra.pdf"),
                                  QStringLiteral("Nota_encargo.doc")}) {
        QTest::addRow("%s present, without a line", qPrintable(nombre))
            << "<sin línea> " + nombre
            << QStringLiteral("no tiene ninguna línea para el fichero %1, que está entre los ficheros extraídos")
                   .arg(nombre);
    }
}

// A manifest the updater cannot trust is named as such, with what is wrong with it, before
// anything is changed; a named pipe under its name does not hold the run up.
void tst_Updater::manifiesto_defectuoso()
{
    QFETCH(QString, cambio);
    QFETCH(QString, defecto);

    Instalacion instalacion;
    const QString manifiesto = instalacion.nuevo(modManifiesto::nombreFichero);
    const QByteArray texto = leer(manifiesto);
    // Sixty-four hexadecimal digits have the form of a SHA-256, so the hash field passes as well
    // formed and the defect lies in the part of the line that the row is about.
    const QByteArray h(64, 'a');
    if (cambio == QStringLiteral("<mal formada>")) {
        QVERIFY(escribir(manifiesto, texto + "Planora 12\n"));
    } else if (cambio == QStringLiteral("<escape>")) {
        // The \x escape takes in as many hexadecimal digits as follow it. The "[" is not one, so
        // the value ends at 1b and the rest of the colour sequence stays ordinary text.
        QVERIFY(escribir(manifiesto, texto + h + " 4 Plan\x1b[31mora\n"));
    } else if (cambio == QStringLiteral("<binario>")) {
        // None of these five bytes can stand here in UTF-8: ff, fe, c1 and f5 never occur in it,
        // and 80 is a continuation byte with no lead byte before it.
        QVERIFY(escribir(manifiesto, texto + QByteArray::fromHex("fffe80c1f5") + '\n'));
    } else if (cambio == QStringLiteral("<nulo>")) {
        // The NUL is appended as a single char because a C string ends at its first NUL: written
        // inside the literal, it would cut off ".txt" and the line break as well.
        QVERIFY(escribir(manifiesto, texto + h + " 4 Notas" + '\0' + ".txt\n"));
    } else if (cambio == QStringLiteral("<grande>")) {
        // The filler line is 10 bytes long, so 110000 of them add 1,100,000 bytes, past 1 MB
        // whether that is counted as 1,000,000 or 1,048,576. They are comment lines, which the
        // parser accepts, so the size is the sole defect.
        QVERIFY(escribir(manifiesto, texto + QByteArray("# relleno\n").repeated(110000)));
    } else if (cambio == QStringLiteral("<tubería>")) {
        QVERIFY(QFile::remove(manifiesto));
        QCOMPARE(::mkfifo(QFile::encodeName(manifiesto).constData(), 0644), 0);
    } else if (cambio == QStringLiteral("<carpeta>")) {
        QVERIFY(QFile::remove(manifiesto));
        QVERIFY(QDir().mkdir(manifiesto));
    } else if (cambio == QStringLiteral("<enorme>")) {
        QVERIFY(escribir(manifiesto, texto + h + " 999999999999 Notas.txt\n"));
    } else if (cambio.startsWith(QStringLiteral("<sin línea> "))) {
        // Splitting "<sin línea> Planora" at blanks gives "<sin", "línea>" and "Planora", numbered
        // from 0. Section 2 runs to the end of the text, so a file name that itself held blanks
        // would come through whole.
        const QString nombre = cambio.section(u' ', 2);
        // A file that the fixture already provides keeps its contents. The template is not part of
        // the fixture's set, so it is created here, since the defect needs a file that is really
        // present.
        if (!QFileInfo::exists(instalacion.nuevo(nombre)))
            QVERIFY(escribir(instalacion.nuevo(nombre), "plantilla"));
        // The manifest is rebuilt from the full list less the one name, so every remaining line is
        // valid and the missing line is the sole defect.
        QStringList listados = QStringList {nombrePrograma, QStringLiteral("Vacio.rtf")} + documentos;
        listados.removeAll(nombre);
        instalacion.escribirManifiesto(listados);
    } else {
        // The remaining rows hold the bad name itself. Hash and size are well formed, so the
        // parser gets as far as judging the name.
        QVERIFY(escribir(manifiesto, texto + h + " 4 " + cambio.toUtf8() + '\n'));
    }
    const QByteArray base = leer(instalacion.baseDatos());

    const auto resultado = instalacion.actualizar();

    QCOMPARE(resultado.fin, Fin::ManifiestoNoValido);
    QCOMPARE(resultado.mensaje.text,
             QStringLiteral("El manifiesto de la actualización (manifiesto.sha256) no es válido: %1. No se ha cambiado "
                            "nada.\nPor favor, vuelva a extraer los ficheros de la actualización e inténtelo de nuevo")
                 .arg(defecto));
    QCOMPARE(resultado.mensaje.title, QStringLiteral("Aviso"));
    QCOMPARE(resultado.mensaje.icon, Icon::Exclamation);
    // The opening message is the whole progress: the run ended before it announced the copy of the
    // database, which is the next step of a run that goes on.
    QCOMPARE(instalacion.progreso, QStringList {QStringLiteral("Iniciando el proceso de actualización...")});
    QCOMPARE(leer(instalacion.baseDatos()), base);
    QVERIFY(!QFileInfo::exists(instalacion.en(QStringLiteral("Logs/Usuarios_2008.qst"))));
    QCOMPARE(leer(instalacion.en(nombrePrograma)), QByteArray("programa 2005"));
    QCOMPARE(ocultosEn(instalacion.carpeta()), QStringList());
}

// The association's documents may be left out of an update set: the installed ones stay as they
// were and the closing message names them.
void tst_Updater::conjunto_sinDocumentosDelColegio()
{
    Instalacion instalacion;
    // File and manifest line have to go together. A line without its file would stop the run with
    // FaltaFichero, and a file without its line with ManifiestoNoValido, so removing both is what
    // makes a document optional.
    for (const QString& documento : documentos)
        QVERIFY(QFile::remove(instalacion.nuevo(documento)));
    instalacion.escribirManifiesto({nombrePrograma, QStringLiteral("Vacio.rtf")});

    const auto resultado = instalacion.actualizar();

    QCOMPARE(resultado.fin, Fin::Correcto);
    QCOMPARE(resultado.mensaje.text,
             QStringLiteral("PlanoraBrenix se ha actualizado correctamente a la versión 2008\n\nLa actualización no "
                            "incluía estos documentos, que se han dejado como estaban: ")
                 + documentos.join(QStringLiteral(", ")) + u'.');
    QCOMPARE(version(instalacion.baseDatos()), versionEsquema);
    QCOMPARE(leer(instalacion.en(nombrePrograma)), QByteArray("programa 2008"));
    QCOMPARE(leer(instalacion.en(QStringLiteral("Contratos/Vacio.rtf"))), QByteArray("{\\rtf1 }"));
    // The two documents show both halves of "left as they were": one that was installed keeps its
    // 2005 contents, and one that was not installed is not created.
    QCOMPARE(leer(instalacion.en(QStringLiteral("Documentos/Incompatibilidades.pdf"))), QByteArray("documento 2005"));
    QVERIFY(!QFileInfo::exists(instalacion.en(QStringLiteral("Documentos/LC_Anteproyecto.pdf"))));
    QVERIFY(!instalacion.progreso.contains(QStringLiteral("Actualizando LC_Anteproyecto.pdf...")));
}

// A database of the earlier Windows program is named as such; nothing is copied or changed.
void tst_Updater::conjunto_baseDeWindows()
{
    Instalacion instalacion;
    // A Jet database starts with four bytes followed by the text "Standard Jet DB". The file keeps
    // the usual name and path, so its contents are all the updater has to recognise it by; the
    // zeros after the header merely give it some length.
    const QByteArray jet = QByteArray::fromHex("00010000") + "Standard Jet DB" + QByteArray(4096, '\0');
    QVERIFY(escribir(instalacion.baseDatos(), jet));

    const auto resultado = instalacion.actualizar();

    QCOMPARE(resultado.fin, Fin::BaseDeWindows);
    QCOMPARE(resultado.mensaje.text,
             QStringLiteral("La base de datos de la ruta indicada es de la versión para Windows del programa, que "
                            "esta versión no puede leer. No se ha modificado nada."));
    QCOMPARE(resultado.mensaje.title, QStringLiteral("Aviso"));
    QCOMPARE(leer(instalacion.baseDatos()), jet);
    QVERIFY(!QFileInfo::exists(instalacion.en(QStringLiteral("Logs/Usuarios_2008.qst"))));
    QCOMPARE(leer(instalacion.en(nombrePrograma)), QByteArray("programa 2005"));
}

// The package as a practice receives it: its update set, run through the updater's window over an
// installation of the 2005 version, brings the database to the current schema, replaces the
// program and the empty document and names the documents the set does not include.
void tst_Updater::paquete_actualizaUnaInstalacionAntigua()
{
    QTemporaryDir salida;
    QCOMPARE(ejecutar(QStringLiteral(PLANORA_SOURCE_DIR "/scripts/paquete"),
                      {QStringLiteral(PLANORA_BUILD_DIR), salida.path()}),
             QString());
    // The version in the archive's name is not fixed here, so a wildcard finds it. Exactly one
    // match is required, because the steps below use the first.
    const QStringList paquetes = QDir(salida.path()).entryList({QStringLiteral("Planora-*-linux-x86_64.tar.gz")});
    QCOMPARE(paquetes.size(), 1);
    QCOMPARE(ejecutar(QStringLiteral("tar"),
                      {QStringLiteral("-xzf"), salida.filePath(paquetes.first()), QStringLiteral("-C"), salida.path()}),
             QString());
    // The archive unpacks into a folder with its own name less the extension:
    // "Planora-1.1-linux-x86_64.tar.gz" loses its last seven characters and becomes
    // "Planora-1.1-linux-x86_64".
    QString raiz = paquetes.first();
    raiz.chop(int(qstrlen(".tar.gz")));
    const QDir paquete(salida.filePath(raiz));
    for (const QString& fichero :
         {QStringLiteral("LEEME.txt"), QStringLiteral("Planora/Planora"), QStringLiteral("Planora/Planora_2"),
          QStringLiteral("Planora/inicio.ini"), QStringLiteral("Planora/ayuda.pdf"),
          QStringLiteral("Planora/Contratos/Vacio.rtf"), QStringLiteral("Planora/Contratos/Nota_encargo.doc"),
          QStringLiteral("Planora/Contratos/Trabajos_especiales.doc"), QStringLiteral("Servidor/Usuarios.qst"),
          QStringLiteral("Actualizacion/Planora_2"), QStringLiteral("Actualizacion/manifiesto.sha256")})
        QVERIFY2(QFileInfo(paquete.filePath(fichero)).isFile(), qPrintable(fichero));
    QVERIFY(QDir(paquete.filePath(QStringLiteral("Planora/Excel"))).entryList(QDir::Files).size() > 0);
    // The database for a new installation leaves the package at the current version already, so a
    // later update finds nothing to migrate in it.
    QCOMPARE(version(paquete.filePath(QStringLiteral("Servidor/Usuarios.qst"))), versionEsquema);
    // The instructions stand on their own (the package holds no README) and say how many copies of
    // the program's files "Logs" keeps, as the updater keeps them.
    const QString leeme = QString::fromUtf8(leer(paquete.filePath(QStringLiteral("LEEME.txt")))).simplified();
    QVERIFY(!leeme.contains(QStringLiteral("README")));
    // The number comes from the updater's own constant, so changing how many copies are kept
    // without changing the instructions fails here. The text was passed through simplified()
    // first, which turns line breaks into single blanks, so the sentence is found even where the
    // file wraps it.
    QVERIFY2(leeme.contains(QStringLiteral("Se conservan las %1 copias más recientes de cada fichero")
                                .arg(modActualizacion::copiasConservadas)),
             qPrintable(leeme));

    // The old installation: the 2005 database, an old program, and none of the new files.
    Instalacion instalacion;
    const QString actualizacion = paquete.filePath(QStringLiteral("Actualizacion"));
    const auto manifiesto = modManifiesto::leer(actualizacion);
    QVERIFY2(manifiesto.correcto(), qPrintable(manifiesto.defecto));
    QStringList incluidos;
    for (const auto& entrada : manifiesto.entradas)
        incluidos.append(entrada.nombre);
    QVERIFY(incluidos.contains(nombrePrograma));
    QVERIFY(incluidos.contains(QStringLiteral("Vacio.rtf")));
    // Which documents a package carries depends on the build, so the expectation is derived from
    // its manifest. Walking "documentos" keeps the names in the order in which the closing message
    // lists them.
    QStringList noIncluidos;
    for (const QString& documento : documentos) {
        if (!incluidos.contains(documento))
            noIncluidos.append(documento);
    }

    testsupport::ScopedDialogs dialogos;
    frmPrincipal ventana(actualizacion);
    ventana.show();
    // Each answer is queued before the click that needs it, because the click runs the button's
    // handler, dialogs included, before it returns. The order of the two messages is the order in
    // which the run shows them.
    dialogos->expectFolder(QDir::cleanPath(instalacion.carpeta()));
    QTest::mouseClick(ventana.findChild<QPushButton*>(QStringLiteral("cmd_Cambiar")), Qt::LeftButton);
    dialogos->expectMessage(Button::Ok, QStringLiteral("compruebe que el programa PlanoraBrenix está cerrado"));
    dialogos->expectMessage(Button::Ok, QStringLiteral("se ha actualizado correctamente"));
    QTest::mouseClick(ventana.findChild<QPushButton*>(QStringLiteral("cmd_Actualizar")), Qt::LeftButton);
    // Fails if a dialog that was expected never appeared, for example if the run had ended without
    // its closing message.
    QVERIFY(dialogos->verifyAllConsumed());

    QString esperado = QStringLiteral("PlanoraBrenix se ha actualizado correctamente a la versión 2008");
    if (!noIncluidos.isEmpty()) {
        esperado += QStringLiteral("\n\nLa actualización no incluía estos documentos, que se han dejado como "
                                   "estaban: ")
            + noIncluidos.join(QStringLiteral(", ")) + u'.';
    }
    // The queued expectation matched a fragment of the message; this compares the whole text,
    // including the list of documents left out.
    QCOMPARE(dialogos->shown().last().text, esperado);

    // A database created from scratch serves as the reference for the migrated one, so a schema
    // change made in one place and not in the other shows up as a difference in tables or columns.
    const QString nueva = instalacion.datos.filePath(QStringLiteral("Nueva.qst"));
    database::crearBaseDeDatos(nueva);
    QCOMPARE(tablas(instalacion.baseDatos()), tablas(nueva));
    for (const QString& tabla : tablas(nueva)) {
        // The table's name is put in front of both column lists so that a failed comparison says
        // which table differs.
        QCOMPARE(tabla + u':' + columnas(instalacion.baseDatos(), tabla).join(u','),
                 tabla + u':' + columnas(nueva, tabla).join(u','));
    }
    QCOMPARE(version(instalacion.baseDatos()), versionEsquema);
    // A 2005 database records no version and reads as 0. Finding 0 in the copy proves that it was
    // taken before the migration.
    QCOMPARE(version(instalacion.en(QStringLiteral("Logs/Usuarios_2008.qst"))), 0);
    QCOMPARE(leer(instalacion.en(QStringLiteral("Logs/Planora_2008"))), QByteArray("programa 2005"));
    // Compared with the program in the "Planora" folder, not with the one in "Actualizacion", so
    // it also shows that a new installation and an updated one end up with the same program.
    QCOMPARE(leer(instalacion.en(nombrePrograma)), leer(paquete.filePath(QStringLiteral("Planora/Planora"))));
    QVERIFY(QFileInfo(instalacion.en(nombrePrograma)).permissions() & QFileDevice::ExeOwner);
    QCOMPARE(leer(instalacion.en(QStringLiteral("Contratos/Vacio.rtf"))),
             leer(paquete.filePath(QStringLiteral("Planora/Contratos/Vacio.rtf"))));
    QCOMPARE(leer(instalacion.en(QStringLiteral("Documentos/Incompatibilidades.pdf"))),
             incluidos.contains(QStringLiteral("Incompatibilidades.pdf"))
                 ? leer(paquete.filePath(QStringLiteral("Actualizacion/Incompatibilidades.pdf")))
                 : QByteArray("documento 2005"));
}

// Two packages of different versions, made by scripts/paquete, update one installation in turn:
// the program's own files are replaced and the old ones kept in "Logs" (the second run beside the
// first run's copies), the templates go only where the installation lacks them, and the updater
// that may be running from the installation keeps the file it runs from.
void tst_Updater::paquete_dosVersionesSobreUnaInstalacion()
{
    // Stand-ins for the two programs, different in each version.
    const ConstruccionDePrueba version10(QStringLiteral("1.0"));
    const ConstruccionDePrueba version11(QStringLiteral("1.1"));
    QTemporaryDir desempaquetado;
    QStringList conjuntos;
    for (const auto* construccion : {&version10, &version11}) {
        const QString version = QString::fromUtf8(leer(construccion->en(QStringLiteral("VERSION")))).trimmed();
        // The package goes into the build folder unless told otherwise.
        QCOMPARE(ejecutar(QStringLiteral(PLANORA_SOURCE_DIR "/scripts/paquete"), {construccion->path()}), QString());
        const QString nombre = QStringLiteral("Planora-%1-linux-x86_64").arg(version);
        const QString paquete = construccion->en(nombre + QStringLiteral(".tar.gz"));
        QVERIFY2(QFileInfo(paquete).isFile(), qPrintable(paquete));
        // With no output folder given, the archive must land in the build folder alone; a copy in
        // the source folder would mean that the script had written into the source tree.
        QVERIFY(!QFileInfo::exists(QStringLiteral(PLANORA_SOURCE_DIR "/") + nombre + QStringLiteral(".tar.gz")));
        QCOMPARE(ejecutar(QStringLiteral("tar"),
                          {QStringLiteral("-xzf"), paquete, QStringLiteral("-C"), desempaquetado.path()}),
                 QString());
        const QString conjunto = desempaquetado.filePath(nombre + QStringLiteral("/Actualizacion"));
        const QByteArray manifiesto = leer(conjunto + u'/' + modManifiesto::nombreFichero);
        // The line break is part of the comparison, so the version has to match to its end: "#
        // Planora 1.0" would otherwise also accept a longer version such as 1.01.
        QVERIFY2(manifiesto.startsWith("# Planora " + version.toUtf8() + '\n'), manifiesto.constData());
        conjuntos.append(conjunto);
    }
    const QString conjunto10 = conjuntos.at(0);
    const QString conjunto11 = conjuntos.at(1);

    // The program's own files: where each goes, and its copies in "Logs" after the first and the second run.
    struct Sustituido
    {
        // The file's name in the update set and in its manifest, which has no folders.
        QString nombre;
        // Path inside the installation, where the file may belong to a sub-folder: "Vacio.rtf"
        // goes to "Contratos/Vacio.rtf".
        QString destino;
        QString copia;
        QString segundaCopia;
    };
    // The suffix goes before the extension, and the second copy adds a number: ayuda.pdf,
    // ayuda_2008.pdf, ayuda_2008_2.pdf. The similar names do not clash: "Planora_2008_2" is the
    // second copy of the program, while "Planora_2_2008" is the first copy of the updater
    // "Planora_2".
    const QList<Sustituido> sustituidos {
        {nombrePrograma, nombrePrograma, QStringLiteral("Logs/Planora_2008"), QStringLiteral("Logs/Planora_2008_2")},
        {QStringLiteral("Planora_2"), QStringLiteral("Planora_2"), QStringLiteral("Logs/Planora_2_2008"),
         QStringLiteral("Logs/Planora_2_2008_2")},
        {QStringLiteral("ayuda.pdf"), QStringLiteral("ayuda.pdf"), QStringLiteral("Logs/ayuda_2008.pdf"),
         QStringLiteral("Logs/ayuda_2008_2.pdf")},
        {QStringLiteral("Vacio.rtf"), QStringLiteral("Contratos/Vacio.rtf"), QStringLiteral("Logs/Vacio_2008.rtf"),
         QStringLiteral("Logs/Vacio_2008_2.rtf")},
    };
    const QStringList plantillas {QStringLiteral("Nota_encargo.doc"), QStringLiteral("Tiempo_retribuido.doc"),
                                  QStringLiteral("Plantilla_ListadoClientes.xlsx")};
    const auto manifiesto = modManifiesto::leer(conjunto10);
    QVERIFY2(manifiesto.correcto(), qPrintable(manifiesto.defecto));
    QStringList nombres;
    for (const auto& entrada : manifiesto.entradas)
        nombres.append(entrada.nombre);
    QStringList esperados = plantillas;
    for (const Sustituido& fichero : sustituidos)
        esperados.append(fichero.nombre);
    // Both lists are sorted because the order of the manifest's lines does not matter here.
    // Comparing them whole catches an extra file in the package as well as a missing one.
    nombres.sort();
    esperados.sort();
    QCOMPARE(nombres, esperados);

    // An installation of the 2005 version with its own copies of the program's files, a contract
    // template the practice has edited and no "Excel" folder.
    Instalacion instalacion;
    QVERIFY(escribir(instalacion.en(QStringLiteral("Planora_2")), "actualizador 2005", ejecutable));
    QVERIFY(escribir(instalacion.en(QStringLiteral("ayuda.pdf")), "guía 2005"));
    QVERIFY(escribir(instalacion.en(QStringLiteral("Contratos/Vacio.rtf")), "{\\rtf1 vacío 2005}"));
    QVERIFY(escribir(instalacion.en(QStringLiteral("Contratos/Nota_encargo.doc")), "nota del estudio"));
    QVERIFY(QDir(instalacion.en(QStringLiteral("Excel"))).removeRecursively());
    QMap<QString, QByteArray> antes;
    for (const Sustituido& fichero : sustituidos)
        antes.insert(fichero.nombre, leer(instalacion.en(fichero.destino)));
    // The updater as it would be running from the installation: open, at its inode.
    QFile actualizadorEnUso(instalacion.en(QStringLiteral("Planora_2")));
    // The open descriptor keeps the old file alive even after its name points elsewhere. Its inode
    // number therefore cannot be given to the new file, which makes the later comparison of inodes
    // reliable.
    QVERIFY(actualizadorEnUso.open(QIODevice::ReadOnly));
    // The keyword "struct" is required because POSIX also has a function called stat, which hides
    // the type's name.
    struct stat enUso
    {
    };
    QCOMPARE(::fstat(actualizadorEnUso.handle(), &enUso), 0);

    QCOMPARE(instalacion.actualizar(conjunto10).mensaje.text,
             QStringLiteral("PlanoraBrenix se ha actualizado correctamente a la versión 2008\n\nLa actualización no "
                            "incluía estos documentos, que se han dejado como estaban: ")
                 + documentos.join(QStringLiteral(", ")) + u'.');
    for (const Sustituido& fichero : sustituidos) {
        QCOMPARE(leer(instalacion.en(fichero.destino)), leer(conjunto10 + u'/' + fichero.nombre));
        QCOMPARE(leer(instalacion.en(fichero.copia)), antes.value(fichero.nombre));
    }
    QVERIFY(QFileInfo(instalacion.en(QStringLiteral("Planora_2"))).permissions() & QFileDevice::ExeOwner);
    struct stat instalado
    {
    };
    QCOMPARE(::stat(QFile::encodeName(instalacion.en(QStringLiteral("Planora_2"))).constData(), &instalado), 0);
    // A different inode means that a new file was put under the name instead of the old one being
    // overwritten in place. Linux refuses to write to a program that is running, and the read
    // below confirms that whoever had the old file open still sees its contents.
    QVERIFY(instalado.st_ino != enUso.st_ino);
    QCOMPARE(actualizadorEnUso.readAll(), QByteArray("actualizador 2005"));
    // The three templates cover the cases: one that is present is left alone, one that is missing
    // is installed, and one whose folder is missing gets the folder too.
    QCOMPARE(leer(instalacion.en(QStringLiteral("Contratos/Nota_encargo.doc"))), QByteArray("nota del estudio"));
    QCOMPARE(leer(instalacion.en(QStringLiteral("Contratos/Tiempo_retribuido.doc"))), QByteArray("tiempo 1.0"));
    QCOMPARE(leer(instalacion.en(QStringLiteral("Excel/Plantilla_ListadoClientes.xlsx"))), QByteArray("clientes 1.0"));
    QCOMPARE(version(instalacion.en(QStringLiteral("Logs/Usuarios_2008.qst"))), 0);

    // The practice edits a template that the first run installed; then the second version comes.
    QVERIFY(escribir(instalacion.en(QStringLiteral("Contratos/Tiempo_retribuido.doc")), "tiempo del estudio"));
    QCOMPARE(instalacion.actualizar(conjunto11).fin, Fin::Correcto);
    for (const Sustituido& fichero : sustituidos) {
        QCOMPARE(leer(instalacion.en(fichero.destino)), leer(conjunto11 + u'/' + fichero.nombre));
        // The first run's copies must still hold the 2005 files, so the second run added its
        // copies without overwriting them; those hold what the 1.0 set had installed.
        QCOMPARE(leer(instalacion.en(fichero.copia)), antes.value(fichero.nombre));
        QCOMPARE(leer(instalacion.en(fichero.segundaCopia)), leer(conjunto10 + u'/' + fichero.nombre));
    }
    QCOMPARE(leer(instalacion.en(QStringLiteral("ayuda.pdf"))), QByteArray("guía 1.1"));
    QCOMPARE(leer(instalacion.en(QStringLiteral("Contratos/Nota_encargo.doc"))), QByteArray("nota del estudio"));
    QCOMPARE(leer(instalacion.en(QStringLiteral("Contratos/Tiempo_retribuido.doc"))), QByteArray("tiempo del estudio"));
    // Nobody edited this template, and it still stays at 1.0 after the 1.1 update. Being present
    // is what protects a template, not having been changed.
    QCOMPARE(leer(instalacion.en(QStringLiteral("Excel/Plantilla_ListadoClientes.xlsx"))), QByteArray("clientes 1.0"));
    // The second run copies the database again although it is current. This copy was taken after
    // the first run had migrated it, hence the current version where the first copy has 0.
    QCOMPARE(version(instalacion.en(QStringLiteral("Logs/Usuarios_2008_2.qst"))), versionEsquema);
}

// These rows go to the parser as bytes, with no set on disk, so hashes and sizes need only be well
// formed and match no real file. Rows with a defect leave "nombres" empty, as the test does not
// reach the names for them.
void tst_Updater::manifiesto_interpretar_data()
{
    QTest::addColumn<QByteArray>("texto");
    QTest::addColumn<QStringList>("nombres");
    QTest::addColumn<QString>("defecto"); // empty: the manifest is read

    const QByteArray h(64, 'a');
    // A carriage return at the end of a line is dropped and an empty line is skipped, so a
    // manifest saved with Windows line ends reads the same.
    QTest::newRow("two files, CRLF, blank line")
        << QByteArray(h + " 10 Planora\r\n\r\n" + h + " 2 Vacio.rtf\r\n")
        << QStringList {QStringLiteral("Planora"), QStringLiteral("Vacio.rtf")} << QString();
    // Several blanks may separate the fields, and the name is the rest of the line with its inner
    // blank kept: "  7  Mi documento.pdf" gives size 7 and "Mi documento.pdf".
    QTest::newRow("a name with blanks") << QByteArray(h + "  7  Mi documento.pdf\n")
                                        << QStringList {QStringLiteral("Mi documento.pdf")} << QString();
    QTest::newRow("a name with accents") << QByteArray(h + " 7 Memoria de ejecución.pdf\n")
                                         << QStringList {QStringLiteral("Memoria de ejecución.pdf")} << QString();
    // No entries is a valid reading for the parser. Whether a set has the files it needs is
    // decided later by the updater, not here.
    QTest::newRow("empty manifest") << QByteArray() << QStringList() << QString();
    QTest::newRow("comment naming the version")
        << QByteArray("# Planora 1.1\n" + h + " 10 Planora\n") << QStringList {QStringLiteral("Planora")} << QString();
    // Neither ".." nor "." contains a slash, so a check for separators alone would let them
    // through; both name a folder and not a file in the set.
    QTest::newRow("dot dot alone") << QByteArray(h + " 1 ..\n") << QStringList()
                                   << "la línea 1 nombra algo fuera de la carpeta de la actualización (..)";
    QTest::newRow("dot alone") << QByteArray(h + " 1 .\n") << QStringList()
                               << "la línea 1 nombra algo fuera de la carpeta de la actualización (.)";
    QTest::newRow("short hash") << QByteArray(QByteArray(63, 'a') + " 1 Planora\n") << QStringList()
                                << "la línea 1 no tiene la forma «SHA-256 tamaño nombre» (" + QString(63, u'a')
            + " 1 Planora)";
    QTest::newRow("no size") << QByteArray(h + " Planora\n") << QStringList()
                             << "la línea 1 no tiene la forma «SHA-256 tamaño nombre» (" + QString::fromLatin1(h)
            + " Planora)";
    // A carriage return is tolerated at the end of a line and nowhere else; inside a name it is a
    // control character.
    QTest::newRow("carriage return inside a line")
        << QByteArray(h + " 1 Plan\rora\n") << QStringList() << "la línea 1 contiene caracteres de control";
    // The byte f3 is "ó" in Windows-1252. In UTF-8 it opens a four-byte sequence, which the "n"
    // after it cannot continue, so the text is refused instead of being read with a garbled name.
    QTest::newRow("Windows-1252 text") << QByteArray(h + " 1 ejecuci\xf3n.pdf\n") << QStringList()
                                       << "no es un fichero de texto (contiene bytes que no son UTF-8)";
}

void tst_Updater::manifiesto_interpretar()
{
    QFETCH(QByteArray, texto);
    QFETCH(QStringList, nombres);
    QFETCH(QString, defecto);

    const auto lectura = modManifiesto::interpretar(texto);
    QCOMPARE(lectura.defecto, defecto);
    QCOMPARE(lectura.correcto(), defecto.isEmpty());
    // A rejected manifest has no entries worth comparing, so those rows end once the wording of
    // the defect has been checked.
    if (!lectura.correcto())
        return;
    QStringList leidos;
    for (const auto& entrada : lectura.entradas)
        leidos.append(entrada.nombre);
    QCOMPARE(leidos, nombres);
    // What is written reads back the same.
    const auto releidas = modManifiesto::interpretar(modManifiesto::escribir(lectura.entradas));
    QVERIFY(releidas.correcto());
    QCOMPARE(releidas.entradas.size(), lectura.entradas.size());
}

// A build whose programs are not of the version its VERSION file names (a program left from an
// earlier build) is refused before anything is made: its manifest would name one version around
// programs of another.
void tst_Updater::paquete_rechazaUnaConstruccionDeOtraVersion()
{
    // The first argument is what the VERSION file says and the second is the version that the
    // programs report, as the error text expected below shows.
    const ConstruccionDePrueba antigua(QStringLiteral("1.1"), QStringLiteral("1.0"));
    QTemporaryDir salida;
    QProcess proceso;
    // The script is started directly because this test needs its exit code and its error output
    // separately.
    proceso.start(QStringLiteral(PLANORA_SOURCE_DIR "/scripts/paquete"), {antigua.path(), salida.path()});
    QVERIFY(proceso.waitForFinished(60000));
    QCOMPARE(proceso.exitCode(), 1);
    const QString error = QString::fromUtf8(proceso.readAllStandardError());
    QVERIFY2(error.contains(QStringLiteral("\"Planora 1.0\", not \"Planora 1.1\"")), qPrintable(error));
    QCOMPARE(QDir(salida.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// Asked for help, the packager says how it is used and makes nothing.
void tst_Updater::paquete_ayuda()
{
    QTemporaryDir carpeta;
    QProcess proceso;
    proceso.setWorkingDirectory(carpeta.path());
    // The system's environment is copied and extended, so the script still finds its tools through
    // PATH. The variable and the working directory name the same empty folder, so a file made in
    // either place would show in the listing at the end.
    proceso.setProcessEnvironment([&] {
        auto entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("PLANORA_BUILD_DIR"), carpeta.path());
        return entorno;
    }());
    proceso.start(QStringLiteral(PLANORA_SOURCE_DIR "/scripts/paquete"), {QStringLiteral("--help")});
    QVERIFY(proceso.waitForFinished(60000));
    // Checked before the exit code, which means nothing if the process crashed.
    QCOMPARE(proceso.exitStatus(), QProcess::NormalExit);
    QCOMPARE(proceso.exitCode(), 0);
    QVERIFY(proceso.readAllStandardOutput().startsWith("Usage: scripts/paquete"));
    QCOMPARE(QDir(carpeta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}
