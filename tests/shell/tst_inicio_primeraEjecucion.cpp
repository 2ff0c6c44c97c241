/*
 * Checks the folder picker, the first-run help window and the whole first start of the program,
 * including starts with an unusable settings file. Tests that run the start prepare "inicio.ini",
 * queue the dialogs they expect with their answers, arm a callback that closes the help window,
 * and only then call Form_Load(). The outcome is read back from the termination count, the
 * settings file, the session, the progress value and the timer. The fixture's program folder and
 * database folder carry the state, so preparation, expectations and callback must all come before
 * the start.
 */
#include "base/selectorCarpetas.h"
#include "base/sesion.h"
#include "platform/ui/folderpickerpicture.h"
#include "tests/shell/tst_inicio.h"

#include <sys/stat.h>

using namespace pruebasInicio;

// ---- folder picker ----

void TestInicio::cambiarRuta_data()
{
    QTest::addColumn<int>("indicacion");
    QTest::addColumn<std::optional<QString>>("elegida"); // nullopt: no dialog may be shown
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("resultado");

    const QString base = QStringLiteral("Por favor, seleccione el directorio en el que se ");
    // A null string inside the optional is a cancelled dialog, which differs from an empty
    // optional: the picker is still expected here, with its title, but the result is empty and
    // gets no slash.
    QTest::newRow("cancelado") << 1 << std::optional<QString>(QString())
                               << base + "encuentra la base de datos a emplear" << QString();
    QTest::newRow("carpeta de la base de datos")
        << 1 << std::optional<QString>(QStringLiteral("/srv/Datos")) << base + "encuentra la base de datos a emplear"
        << "/srv/Datos/";
    QTest::newRow("carpeta de Excel") << 2 << std::optional<QString>(QStringLiteral("/home/u/Excel"))
                                      << base + "exportarán los documentos Excel"
                                      << "/home/u/Excel/";
    // The result ends in exactly one slash: "/srv/Datos" gains one, "/home/u/PDF/" keeps the one
    // it has, and in the next row "/" stays "/" and does not become "//".
    QTest::newRow("carpeta de PDF con barra final")
        << 3 << std::optional<QString>(QStringLiteral("/home/u/PDF/")) << base + "exportarán los documentos PDF"
        << "/home/u/PDF/";
    QTest::newRow("raíz para la copia") << 4 << std::optional<QString>(QStringLiteral("/"))
                                        << base + "creará la copia de seguridad"
                                        << "/";
    QTest::newRow("carpeta del documento")
        << 5 << std::optional<QString>(QStringLiteral("/home/u/Doc")) << base + "creará el documento"
        << "/home/u/Doc/";
    // The values 0 and 6 lie just outside the accepted range of 1 to 5. They must give an empty
    // path without opening a picker.
    QTest::newRow("indicación 0") << 0 << std::optional<QString>() << QString() << QString();
    QTest::newRow("indicación 6") << 6 << std::optional<QString>() << QString() << QString();
}

// A picker is queued only when the row has a value. For the out-of-range rows the queue stays
// empty, and verifyAllConsumed() fails a valid row whose picker was never opened.
void TestInicio::cambiarRuta()
{
    QFETCH(int, indicacion);
    QFETCH(std::optional<QString>, elegida);
    QFETCH(QString, titulo);
    QFETCH(QString, resultado);
    ScopedDialogs dialogos;
    if (elegida)
        dialogos->expectFolder(*elegida, titulo);

    QCOMPARE(modFunciones::cambiarRuta(nullptr, indicacion), resultado);
    QVERIFY(dialogos->verifyAllConsumed());
}

// ---- first-run window ----

void TestInicio::ayuda_controles()
{
    ScopedDialogs dialogos;
    frmAyudaSeleccionBD ayuda(*m_sesion);
    QCOMPARE(ayuda.windowTitle(), QStringLiteral("Ayuda selección de la base de datos"));
    QVERIFY(ayuda.isModal());

    auto* mst_2 = ayuda.findChild<QTabWidget*>(QStringLiteral("mst_2"));
    QVERIFY(mst_2);
    QCOMPARE(mst_2->count(), 3);
    QCOMPARE(mst_2->tabText(0), QStringLiteral("Paso 1"));
    QCOMPARE(mst_2->tabText(2), QStringLiteral("Paso 3"));
    QCOMPARE(mst_2->currentIndex(), 0);
    auto* mst_1 = ayuda.findChild<QTabWidget*>(QStringLiteral("mst_1"));
    QVERIFY(mst_1);
    QCOMPARE(mst_1->tabText(0), QStringLiteral("Instalación local"));
    QCOMPARE(mst_1->tabText(1), QStringLiteral("Instalación en red"));

    auto* continuar = ayuda.findChild<QPushButton*>(QStringLiteral("cmd_Continuar"));
    QVERIFY(continuar);
    QCOMPARE(continuar->text(), QStringLiteral("&Continuar >>"));

    // Number 7 is left out of the list, so this loop asserts nothing about a label with that
    // number.
    for (int indice : {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16}) {
        const QString nombre = QStringLiteral("lbl_TextoAyuda_%1").arg(indice);
        auto* label = ayuda.findChild<QLabel*>(nombre);
        // The pointer is tested before its text, so an absent label fails with its name in the
        // message and is not dereferenced.
        QVERIFY2(label && !label->text().isEmpty(), qPrintable(nombre));
    }
    QCOMPARE(ayuda.findChild<QLabel*>(QStringLiteral("lbl_TextoAyuda_0"))->text(),
             QStringLiteral("El primer paso importante es recordar en qué ubicación (directorio o ruta) instaló la "
                            "parte 'Servidor' del programa. "));
    QCOMPARE(ayuda.findChild<QLabel*>(QStringLiteral("lbl_Numeracion_3"))->text(), QStringLiteral("IMPORTANTE:"));
    // Step 2 shows the picker itself, opened where the folder choice opens it, once it lists the
    // folder's contents.
    auto* imagen = ayuda.findChild<platform::ui::FolderPickerPicture*>(QStringLiteral("img_PantallaSeleccion"));
    QVERIFY(imagen);
    // QTRY_VERIFY keeps processing events until the picture is complete or the timeout runs out,
    // so the size and null checks below look only at a finished picture.
    QTRY_VERIFY(imagen->isComplete());
    QCOMPARE(imagen->pixmap().size(), imagen->size());
    QVERIFY(!imagen->pixmap().isNull());
}

void TestInicio::primeraEjecucion_data()
{
    QTest::addColumn<QString>("cierre");

    QTest::newRow("botón Continuar") << "boton";
    QTest::newRow("tecla Escape") << "escape";
    QTest::newRow("cerrar la ventana") << "cerrar";
}

// Runs a complete first start that succeeds, once for each way of closing the help window. All
// three must lead to the same settings and the same session.
void TestInicio::primeraEjecucion()
{
    QFETCH(QString, cierre);
    const QString baseDatos = crearBaseDeDatos();
    QVERIFY(m_programa->writeIni("[Opciones]\r\ninicio=0\r\n"));
    // absolutePath() gives a folder path without a trailing slash, so the checks below can append
    // one and compare exactly.
    const QString carpeta = QDir(m_carpetaBD->path()).absolutePath();
    ScopedDialogs dialogos;
    dialogos->expectFolder(carpeta, QStringLiteral("encuentra la base de datos a emplear"));
    dialogos->expectMessage(Button::No, textoA);

    // The callback has to be armed before Form_Load(): the help window is modal and must be closed
    // during that call, since the assertions run only after it returns.
    QObject contexto;
    alAbrirseAyuda(&contexto, [cierre](QDialog* ayuda) {
        if (cierre == QLatin1String("boton"))
            QTest::mouseClick(ayuda->findChild<QPushButton*>(QStringLiteral("cmd_Continuar")), Qt::LeftButton);
        else if (cierre == QLatin1String("escape"))
            QTest::keyClick(ayuda, Qt::Key_Escape);
        else
            ayuda->close();
    });
    const auto inicio = nuevoInicio();
    inicio->Form_Load();

    QCOMPARE(m_terminaciones, 0);
    QVERIFY(dialogos->verifyAllConsumed());
    const QString programa = m_programa->path();
    // The list is compared as a whole, so order matters and an extra or missing key fails. The
    // program path is joined directly to "Contratos/", so it must already end in a slash. The
    // first entry shows "inicio" going from 0 to 1, which marks the first run as done.
    const QStringList esperadas = {
        QStringLiteral("inicio=1"),
        QStringLiteral("ruta_instalacion=") + programa,
        QStringLiteral("ruta=") + carpeta + QLatin1Char('/'),
        QStringLiteral("P1=") + programa + QStringLiteral("Contratos/Nota_encargo.doc"),
        QStringLiteral("P2=") + programa + QStringLiteral("Contratos/Tiempo_retribuido.doc"),
        QStringLiteral("P3=") + programa + QStringLiteral("Contratos/Trabajos_de_edificacion.doc"),
        QStringLiteral("P4=") + programa + QStringLiteral("Contratos/Trabajos_de_urbanismo.doc"),
        QStringLiteral("P5=") + programa + QStringLiteral("Contratos/Trabajos_especiales.doc"),
    };
    QCOMPARE(clavesEnOrden(m_programa->iniPath()), esperadas);
    QCOMPARE(m_sesion->rutaBD(), carpeta + QLatin1Char('/'));
    QCOMPARE(m_sesion->cadenaConexion(), QStringLiteral("Provider=SQLite;Data Source=%1;").arg(baseDatos));
    // A start that goes on stands at 55 with its timer running and the connection still closed.
    // The starts given up for want of a database folder stop at 25 with the timer idle.
    QCOMPARE(inicio->progreso(), 55);
    QVERIFY(inicio->findChild<QTimer*>(QStringLiteral("tmr_1"))->isActive());
    QVERIFY(!m_sesion->conexion().isOpen());
}

void TestInicio::primeraEjecucion_sinCarpeta_data()
{
    QTest::addColumn<bool>("cancelar");
    QTest::addColumn<QString>("mensaje");

    QTest::newRow("selección cancelada")
        << true
        << "Para que el programa funcione es necesario seleccionar la ubicación de la base de datos del programa";
    QTest::newRow("carpeta sin la base de datos")
        << false
        << "El directorio seleccionado no contiene la base de datos del programa.\n"
           "Por favor, seleccione la ruta en la que instaló la base de datos";
}

// The database is deliberately not created here, so the fixture's folder exists but is rejected.
// Both rows must end the program once, after a single message, and leave the session and the
// settings file untouched.
void TestInicio::primeraEjecucion_sinCarpeta()
{
    QFETCH(bool, cancelar);
    QFETCH(QString, mensaje);
    // The additional "copia" key lets the byte comparison at the end show that unrelated settings
    // survive an abandoned first run as well.
    const QByteArray ini = "[Opciones]\r\ninicio=0\r\ncopia=1\r\n";
    QVERIFY(m_programa->writeIni(ini));
    ScopedDialogs dialogos;
    dialogos->expectFolder(cancelar ? QString() : m_carpetaBD->path());
    dialogos->expectMessage(Button::Ok, mensaje);

    QObject contexto;
    alAbrirseAyuda(&contexto, [](QDialog* ayuda) {
        QTest::mouseClick(ayuda->findChild<QPushButton*>(QStringLiteral("cmd_Continuar")), Qt::LeftButton);
    });
    const auto inicio = nuevoInicio();
    inicio->Form_Load();

    QCOMPARE(m_terminaciones, 1);
    QVERIFY(dialogos->verifyAllConsumed());
    // The picker was used too, yet the count is 1, because shown() holds the messages and not the
    // folder dialogs.
    QCOMPARE(dialogos->shown().size(), 1);
    QCOMPARE(dialogos->shown().first().text, mensaje);
    QCOMPARE(dialogos->shown().first().icon, Icon::Exclamation);
    QCOMPARE(dialogos->shown().first().title, QStringLiteral("Aviso"));
    QCOMPARE(leerFichero(m_programa->iniPath()), ini);
    QCOMPARE(m_sesion->rutaBD(), QString());
    QCOMPARE(inicio->progreso(), 25);
    QVERIFY(!inicio->findChild<QTimer*>(QStringLiteral("tmr_1"))->isActive());
}

void TestInicio::primeraEjecucion_carpetaInicial_data()
{
    // Three cases share this column: no value means the environment variable is unset, an empty
    // string is replaced by the fixture's existing folder, and other text is used as the path
    // itself.
    QTest::addColumn<std::optional<QString>>("preparada");
    QTest::addColumn<bool>("enLaPreparada");

    QTest::newRow("la carpeta que preparó la instalación") << std::optional<QString>(QString()) << true;
    QTest::newRow("sin carpeta preparada: la del usuario") << std::optional<QString>() << false;
    QTest::newRow("carpeta preparada que no existe: la del usuario")
        << std::optional<QString>(QStringLiteral("/no/existe/Planora Servidor")) << false;
}

void TestInicio::primeraEjecucion_carpetaInicial()
{
    QFETCH(std::optional<QString>, preparada);
    QFETCH(bool, enLaPreparada);
    const QString carpeta = preparada && preparada->isEmpty() ? m_carpetaBD->path() : preparada.value_or(QString());
    // qgetenv() returns a null array for an unset variable and an empty one for a variable set to
    // nothing. Testing isNull() therefore restores either state exactly.
    const QByteArray anterior = qgetenv("PLANORA_DATOS");
    // A failed QCOMPARE returns from the function at once, so the guard is what keeps the changed
    // variable from leaking into later tests.
    const auto restaurar = qScopeGuard([anterior] {
        if (anterior.isNull())
            qunsetenv("PLANORA_DATOS");
        else
            qputenv("PLANORA_DATOS", anterior);
    });
    if (preparada)
        qputenv("PLANORA_DATOS", carpeta.toLocal8Bit());
    else
        qunsetenv("PLANORA_DATOS");
    ScopedDialogs dialogos;
    dialogos->expectFolder(QString());
    dialogos->expectMessage(Button::Ok, QStringLiteral("Para que el programa funcione"));

    frmAyudaSeleccionBD ayuda(*m_sesion);
    // show() returns immediately, unlike a start through Form_Load(), so the test can click the
    // button itself and needs no callback.
    ayuda.show();
    QTest::mouseClick(ayuda.findChild<QPushButton*>(QStringLiteral("cmd_Continuar")), Qt::LeftButton);

    QVERIFY(dialogos->verifyAllConsumed());
    // Comparing with a one-element list checks both that the picker opened once and where it
    // started. A prepared folder that does not exist falls back to the home folder, just as an
    // unset variable does.
    QCOMPARE(dialogos->pickerStarts(), QStringList {enLaPreparada ? carpeta : QDir::homePath()});
}

// A program folder in which "inicio.ini" cannot be written: the failure is reported under the
// first-run window, and the start-up's database check then ends the program.
void TestInicio::primeraEjecucion_iniNoEscribible()
{
    crearBaseDeDatos();
    const QByteArray ini = "[Opciones]\r\ninicio=0\r\n";
    QVERIFY(m_programa->writeIni(ini));
    ScopedDialogs dialogos;
    dialogos->expectFolder(m_carpetaBD->path());
    // The order of the two messages matters: the failed write is reported first, then the missing
    // database, because the session never received the chosen folder.
    dialogos->expectMessage(Button::Ok, QStringLiteral("Procedimiento: Form_Unload\r\n"));
    dialogos->expectMessage(Button::Ok, sinBaseDatos);

    QObject contexto;
    alAbrirseAyuda(&contexto, [](QDialog* ayuda) {
        QTest::mouseClick(ayuda->findChild<QPushButton*>(QStringLiteral("cmd_Continuar")), Qt::LeftButton);
    });
    const auto inicio = nuevoInicio();
    {
        // The inner block confines the limit to Form_Load(). The database and the settings file
        // have to be written before it begins.
        const testsupport::FileSizeLimit nadaSePuedeEscribir(0);
        inicio->Form_Load();
    }

    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY(dialogos->shown().first().text.contains(
        QStringLiteral("No se ha podido escribir la clave 'ruta_instalacion' de la sección [BD]")));
    // The file must be identical byte for byte, so "inicio" is still 0 and the next start is a
    // first run again.
    QCOMPARE(leerFichero(m_programa->iniPath()), ini);
    QCOMPARE(m_sesion->rutaBD(), QString());
    QCOMPARE(m_terminaciones, 1);
    QVERIFY(!inicio->findChild<QTimer*>(QStringLiteral("tmr_1"))->isActive());
}

void TestInicio::inicioDanado_data()
{
    QTest::addColumn<QString>("dano");
    QTest::addColumn<QString>("aviso"); // part of the first message

    const QString ilegible = QStringLiteral("no se puede leer: ");
    QTest::newRow("binary, NULs and all") << "binario" << ilegible + "contiene caracteres nulos";
    QTest::newRow("control characters") << "controles" << ilegible + "contiene caracteres de control";
    QTest::newRow("larger than any settings file") << "grande" << ilegible + "ocupa más de 64 KB";
    QTest::newRow("a named pipe nobody writes to") << "tuberia" << ilegible + "no es un fichero normal";
    QTest::newRow("missing, a backup's copy beside it")
        << "ausente"
        << "No se ha encontrado el fichero de configuración de este equipo";
}

// An "inicio.ini" that is no settings file is told plainly, without the error log's block, kept in
// "Logs" for the administrator, and the start goes on as a first run: it asks for the database
// folder and writes a new file. One that is missing while a backup's copy ("inicio.ini.bak") lies
// beside it is told plainly too, naming the copy, which is left as it was.
void TestInicio::inicioDanado()
{
    QFETCH(QString, dano);
    QFETCH(QString, aviso);
    crearBaseDeDatos();
    const QString copia = m_programa->path() + QStringLiteral("inicio.ini.bak");
    const QByteArray guardada("[Opciones]\r\ninicio=1\r\n[BD]\r\nruta=/otra/carpeta/\r\n");
    QByteArray contenido;
    // All 256 byte values repeated four times make 1024 bytes. They include control characters as
    // well as NULs, so this row also fixes which is reported first: the NULs.
    if (dano == QLatin1String("binario")) {
        for (int i = 0; i < 256; ++i)
            contenido.append(char(i));
        contenido = contenido.repeated(4);
    } else if (dano == QLatin1String("controles")) {
        // There is no NUL here, so the control character message is the one reached. The text says
        // "inicio=1", yet a first run must follow, which shows that the unreadable content is not
        // used.
        contenido = "[Opciones]\r\ninicio=1\x01\x02\x1b\r\n";
    } else if (dano == QLatin1String("grande")) {
        // Each comment line is 14 bytes, so 5000 of them plus the 22 bytes in front make 70022,
        // above the 65536 bytes of 64 KB.
        contenido = QByteArray("[Opciones]\r\ninicio=1\r\n") + QByteArray("; comentario\r\n").repeated(5000);
    }
    if (dano == QLatin1String("tuberia")) {
        // Opening a pipe for reading normally blocks until a writer appears, so a start that
        // simply opened it would hang. mkfifo() also fails if the path already exists, hence no
        // settings file is written first.
        QCOMPARE(::mkfifo(QFile::encodeName(m_programa->iniPath()).constData(), 0600), 0);
    } else if (dano == QLatin1String("ausente")) {
        // The file object is destroyed at the end of this branch, which flushes and closes the
        // copy before the start looks for it. Its "ruta" differs from the folder picked later, so
        // the last check would reveal settings taken from the copy.
        QFile fichero(copia);
        QVERIFY(fichero.open(QIODevice::WriteOnly));
        fichero.write(guardada);
    } else {
        QVERIFY(m_programa->writeIni(contenido));
    }
    const QString carpeta = QDir(m_carpetaBD->path()).absolutePath();
    ScopedDialogs dialogos;
    // The notice about the settings file is queued ahead of the picker, since it must appear
    // before the first run asks for a folder.
    dialogos->expectMessage(Button::Ok, aviso);
    dialogos->expectFolder(carpeta, QStringLiteral("encuentra la base de datos a emplear"));
    dialogos->expectMessage(Button::No, textoA);
    QObject contexto;
    alAbrirseAyuda(&contexto, [](QDialog* ayuda) {
        QTest::mouseClick(ayuda->findChild<QPushButton*>(QStringLiteral("cmd_Continuar")), Qt::LeftButton);
    });

    const auto inicio = nuevoInicio();
    inicio->Form_Load();

    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(m_terminaciones, 0);
    const QString mostrado = dialogos->shown().first().text;
    QVERIFY2(mostrado.contains(m_programa->iniPath()) && !mostrado.contains(QStringLiteral("Número:")),
             qPrintable(mostrado));
    QCOMPARE(dialogos->shown().first().icon, Icon::Exclamation);
    QCOMPARE(bloques(log()), 0);
    // QDir::System is needed because Qt lists a named pipe as a system entry, which AllEntries
    // alone leaves out. Without it the pipe row would find nothing.
    const QStringList apartados
        = QDir(m_programa->filePath(QStringLiteral("Logs")))
              .entryList({QStringLiteral("inicio.ini.dañado-*")}, QDir::AllEntries | QDir::System);
    if (dano == QLatin1String("ausente")) {
        QVERIFY2(mostrado.contains(copia), qPrintable(mostrado));
        QCOMPARE(apartados.size(), 0);
        QCOMPARE(pruebasInicio::leerFichero(copia), guardada);
    } else {
        QCOMPARE(apartados.size(), 1);
        const QString apartado = m_programa->filePath(QStringLiteral("Logs/") + apartados.first());
        QVERIFY2(mostrado.contains(apartado), qPrintable(mostrado));
        // The pipe that was set aside has no content to compare, and opening it for reading could
        // block the test.
        if (dano != QLatin1String("tuberia"))
            QCOMPARE(pruebasInicio::leerFichero(apartado), contenido);
    }
    // Reading the key back shows that a usable settings file now stands in place of the damaged or
    // missing one, holding the newly chosen folder with its final slash.
    QCOMPARE(modFunciones::leerIni(m_programa->iniPath(), QStringLiteral("BD"), QStringLiteral("ruta")),
             carpeta + QLatin1Char('/'));
}
