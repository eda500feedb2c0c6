<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Lockwell</name>
    <message>
        <source>Auto-complete cannot type into other applications in a Wayland session.</source>
        <translation>Die automatische Eingabe kann in einer Wayland-Sitzung nicht in andere Anwendungen tippen.</translation>
    </message>
    <message>
        <source>The display does not accept synthetic keyboard and mouse input, so auto-complete cannot type.</source>
        <translation>Die Anzeige nimmt keine künstlichen Tastatur- und Mauseingaben an, daher kann die automatische Eingabe nicht tippen.</translation>
    </message>
    <message>
        <source>Auto-complete needs an X11 display, and none is available.</source>
        <translation>Die automatische Eingabe benötigt eine X11-Anzeige, und es ist keine verfügbar.</translation>
    </message>
    <message>
        <source>No window of another application was found at the chosen point. Nothing was typed.</source>
        <translation>An der gewählten Stelle wurde kein Fenster einer anderen Anwendung gefunden. Es wurde nichts getippt.</translation>
    </message>
    <message>
        <source>The chosen window is no longer the one in front. Auto-complete stopped before typing anything more.</source>
        <translation>Das gewählte Fenster ist nicht mehr im Vordergrund. Die automatische Eingabe wurde angehalten, bevor weiter getippt wurde.</translation>
    </message>
    <message>
        <source>Cannot open the external key file.</source>
        <translation>Die externe Schlüsseldatei kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; does not exist.</source>
        <translation>Die Datei „%1“ existiert nicht.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a folder, not a file.</source>
        <translation>„%1“ ist ein Ordner, keine Datei.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a regular file.</source>
        <translation>„%1“ ist keine reguläre Datei.</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;: %2.</source>
        <translation>Die Datei „%1“ kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>New master password: </source>
        <translation>Neues Hauptpasswort: </translation>
    </message>
    <message>
        <source>Confirm the master password: </source>
        <translation>Hauptpasswort bestätigen: </translation>
    </message>
    <message>
        <source>Please enter a non-empty master password.</source>
        <translation>Bitte geben Sie ein nicht leeres Hauptpasswort ein.</translation>
    </message>
    <message>
        <source>The hint cannot contain the master password in open form.</source>
        <translation>Der Hinweis darf das Hauptpasswort nicht im Klartext enthalten.</translation>
    </message>
    <message>
        <source>Master password</source>
        <translation>Hauptpasswort</translation>
    </message>
    <message>
        <source>Master password and key file</source>
        <translation>Hauptpasswort und Schlüsseldatei</translation>
    </message>
    <message>
        <source>Key file</source>
        <translation>Schlüsseldatei</translation>
    </message>
    <message>
        <source>Integrated</source>
        <translation>Integriert</translation>
    </message>
    <message>
        <source>Invalid file format.</source>
        <translation>Ungültiges Dateiformat.</translation>
    </message>
    <message>
        <source>This database is protected by a key file: give it with --key-file.</source>
        <translation>Diese Datenbank ist durch eine Schlüsseldatei geschützt: Geben Sie sie mit --key-file an.</translation>
    </message>
    <message>
        <source>Master password: </source>
        <translation>Hauptpasswort: </translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is not encrypted: it opens with any password. Saving it encrypts it; you are asked for its new master password first.</source>
        <translation>Die Datei „%1“ ist nicht verschlüsselt: Sie lässt sich mit jedem Passwort öffnen. Beim Speichern wird sie verschlüsselt; zuvor werden Sie nach ihrem neuen Hauptpasswort gefragt.</translation>
    </message>
    <message>
        <source>Adding of new passwords is disabled.</source>
        <translation>Das Hinzufügen neuer Passwörter ist deaktiviert.</translation>
    </message>
    <message>
        <source>Modifying of existing passwords is disabled.</source>
        <translation>Das Ändern vorhandener Passwörter ist deaktiviert.</translation>
    </message>
    <message>
        <source>Deleting of passwords is disabled.</source>
        <translation>Das Löschen von Passwörtern ist deaktiviert.</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>Befehle:</translation>
    </message>
    <message>
        <source>Passwords are read from the terminal, or one line each from standard input (at most %1 bytes each).</source>
        <translation>Passwörter werden vom Terminal gelesen oder je eine Zeile von der Standardeingabe (jeweils höchstens %1 Byte).</translation>
    </message>
    <message>
        <source>&quot;lockwell-cli COMMAND --help&quot; describes a command.</source>
        <translation>„lockwell-cli BEFEHL --help“ beschreibt einen Befehl.</translation>
    </message>
    <message>
        <source>missing command</source>
        <translation>Befehl fehlt</translation>
    </message>
    <message>
        <source>The encryption library failed its self-test.</source>
        <translation>Die Verschlüsselungsbibliothek hat ihren Selbsttest nicht bestanden.</translation>
    </message>
    <message>
        <source>The entry is protected by a second password, and none was given.</source>
        <translation>Der Eintrag ist durch ein zweites Passwort geschützt, und es wurde keines angegeben.</translation>
    </message>
    <message>
        <source>Not enough memory to finish the command.</source>
        <translation>Nicht genügend Arbeitsspeicher, um den Befehl abzuschließen.</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>unbekannter Befehl „%1“</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Diese Hilfe anzeigen.</translation>
    </message>
    <message>
        <source>Key file of the database.</source>
        <translation>Schlüsseldatei der Datenbank.</translation>
    </message>
    <message>
        <source>Machine-readable output (JSON).</source>
        <translation>Maschinenlesbare Ausgabe (JSON).</translation>
    </message>
    <message>
        <source>missing argument (expected %1)</source>
        <translation>Argument fehlt (erwartet: %1)</translation>
    </message>
    <message>
        <source>too many arguments (expected %1)</source>
        <translation>zu viele Argumente (erwartet: %1)</translation>
    </message>
    <message>
        <source>--%1 needs a whole number from %2 to %3</source>
        <translation>--%1 benötigt eine ganze Zahl von %2 bis %3</translation>
    </message>
    <message>
        <source>unknown class &quot;%1&quot;; one of %2</source>
        <translation>unbekannte Klasse „%1“; eine von %2</translation>
    </message>
    <message>
        <source>User name.</source>
        <translation>Benutzername.</translation>
    </message>
    <message>
        <source>Address.</source>
        <translation>Adresse.</translation>
    </message>
    <message>
        <source>Notes. Other users can read the command line in the process list: use --notes-stdin for anything secret.</source>
        <translation>Notizen. Andere Benutzer können die Befehlszeile in der Prozessliste lesen: Verwenden Sie --notes-stdin für alles Geheime.</translation>
    </message>
    <message>
        <source>Read the notes from standard input: everything after the password lines, up to its end (Ctrl-D on a terminal).</source>
        <translation>Die Notizen von der Standardeingabe lesen: alles nach den Passwortzeilen bis zu ihrem Ende (Strg-D im Terminal).</translation>
    </message>
    <message>
        <source>Entry class (&quot;Password&quot;, &quot;Credit Card&quot;, ... or its number).</source>
        <translation>Eintragsklasse („Passwort“, „Kreditkarte“, ... oder ihre Nummer).</translation>
    </message>
    <message>
        <source>Generate the password (see the generator options).</source>
        <translation>Das Passwort erzeugen (siehe die Optionen des Generators).</translation>
    </message>
    <message>
        <source>Generate to the database&apos;s password policy.</source>
        <translation>Nach der Passwortrichtlinie der Datenbank erzeugen.</translation>
    </message>
    <message>
        <source>Notes (end with Ctrl-D on a line of its own):</source>
        <translation>Notizen (mit Strg-D in einer eigenen Zeile beenden):</translation>
    </message>
    <message>
        <source>Password for &quot;%1&quot;: </source>
        <translation>Passwort für „%1“: </translation>
    </message>
    <message>
        <source>Repeat the password: </source>
        <translation>Passwort wiederholen: </translation>
    </message>
    <message>
        <source>--policy goes with --generate</source>
        <translation>--policy gehört zu --generate</translation>
    </message>
    <message>
        <source>--notes and --notes-stdin exclude each other</source>
        <translation>--notes und --notes-stdin schließen einander aus</translation>
    </message>
    <message>
        <source>Add an entry at a path (its folder must exist). The password is read from the terminal (or one line of standard input) unless it is generated.</source>
        <translation>Einen Eintrag unter einem Pfad hinzufügen (sein Ordner muss existieren). Das Passwort wird vom Terminal (oder einer Zeile der Standardeingabe) gelesen, sofern es nicht erzeugt wird.</translation>
    </message>
    <message>
        <source>Leave the password empty.</source>
        <translation>Das Passwort leer lassen.</translation>
    </message>
    <message>
        <source>Change an entry&apos;s values; --password asks for a new password.</source>
        <translation>Die Werte eines Eintrags ändern; --password fragt nach einem neuen Passwort.</translation>
    </message>
    <message>
        <source>Ask for a new password.</source>
        <translation>Nach einem neuen Passwort fragen.</translation>
    </message>
    <message>
        <source>New name.</source>
        <translation>Neuer Name.</translation>
    </message>
    <message>
        <source>--password and --generate exclude each other</source>
        <translation>--password und --generate schließen einander aus</translation>
    </message>
    <message>
        <source>the name must not be empty nor contain &quot;/&quot;</source>
        <translation>der Name darf weder leer sein noch „/“ enthalten</translation>
    </message>
    <message>
        <source>&quot;%1&quot; already exists.</source>
        <translation>„%1“ existiert bereits.</translation>
    </message>
    <message>
        <source>a folder has only a name</source>
        <translation>ein Ordner hat nur einen Namen</translation>
    </message>
    <message>
        <source>Create a folder (its parent must exist unless -p is given).</source>
        <translation>Einen Ordner anlegen (sein übergeordneter Ordner muss existieren, außer mit -p).</translation>
    </message>
    <message>
        <source>Create missing parent folders too.</source>
        <translation>Fehlende übergeordnete Ordner ebenfalls anlegen.</translation>
    </message>
    <message>
        <source>the folder path is empty</source>
        <translation>der Ordnerpfad ist leer</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no folder.</source>
        <translation>„%1“ ist kein Ordner.</translation>
    </message>
    <message>
        <source>No entry &quot;%1&quot;.</source>
        <translation>Kein Eintrag „%1“.</translation>
    </message>
    <message>
        <source>a folder name must not be empty</source>
        <translation>ein Ordnername darf nicht leer sein</translation>
    </message>
    <message>
        <source>Move an entry or a folder with its contents to the trash.</source>
        <translation>Einen Eintrag oder einen Ordner samt Inhalt in den Papierkorb verschieben.</translation>
    </message>
    <message>
        <source>Move an entry or folder into another folder (&quot;/&quot; for the top level).</source>
        <translation>Einen Eintrag oder Ordner in einen anderen Ordner verschieben („/“ für die oberste Ebene).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; already exists in the target folder.</source>
        <translation>„%1“ existiert bereits im Zielordner.</translation>
    </message>
    <message>
        <source>A folder cannot be moved into itself.</source>
        <translation>Ein Ordner kann nicht in sich selbst verschoben werden.</translation>
    </message>
    <message>
        <source>The hint is %1 characters long; it may have at most %2.</source>
        <translation>Der Hinweis ist %1 Zeichen lang; er darf höchstens %2 haben.</translation>
    </message>
    <message>
        <source>the file name must end in .lwke (container) or .lwkd (document)</source>
        <translation>der Dateiname muss auf .lwke (Container) oder .lwkd (Dokument) enden</translation>
    </message>
    <message>
        <source>Create a new database: a container (.lwke) or a document (.lwkd).</source>
        <translation>Eine neue Datenbank anlegen: einen Container (.lwke) oder ein Dokument (.lwkd).</translation>
    </message>
    <message>
        <source>Protect with this key file too (created when it does not exist).</source>
        <translation>Zusätzlich mit dieser Schlüsseldatei schützen (wird angelegt, wenn sie nicht existiert).</translation>
    </message>
    <message>
        <source>No master password: the key file alone.</source>
        <translation>Kein Hauptpasswort: nur die Schlüsseldatei.</translation>
    </message>
    <message>
        <source>Advanced encryption: PBKDF2 and AES-CBC (the default).</source>
        <translation>Erweiterte Verschlüsselung: PBKDF2 und AES-CBC (die Voreinstellung).</translation>
    </message>
    <message>
        <source>The older encryption instead: the LMD digest and AES-ECB (weaker; for older readers).</source>
        <translation>Stattdessen die ältere Verschlüsselung: der LMD-Hash und AES-ECB (schwächer; für ältere Programme).</translation>
    </message>
    <message>
        <source>PBKDF2 iterations (default: measured on this machine so that deriving the key takes about half a second, at least %L1).</source>
        <translation>PBKDF2-Iterationen (Voreinstellung: auf diesem Rechner so bemessen, dass die Schlüsselableitung etwa eine halbe Sekunde dauert, mindestens %L1).</translation>
    </message>
    <message>
        <source>Password hint (stored in the clear, at most %1 characters).</source>
        <translation>Passworthinweis (unverschlüsselt gespeichert, höchstens %1 Zeichen).</translation>
    </message>
    <message>
        <source>--no-password needs --key-file</source>
        <translation>--no-password benötigt --key-file</translation>
    </message>
    <message>
        <source>--advanced and --no-advanced exclude each other</source>
        <translation>--advanced und --no-advanced schließen einander aus</translation>
    </message>
    <message>
        <source>--iterations goes with advanced encryption</source>
        <translation>--iterations gehört zur erweiterten Verschlüsselung</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; already exists.</source>
        <translation>Die Datei „%1“ existiert bereits.</translation>
    </message>
    <message>
        <source>Change the master password and/or the key file; stored documents of a container are encrypted again under the new key.</source>
        <translation>Das Hauptpasswort und/oder die Schlüsseldatei ändern; gespeicherte Dokumente eines Containers werden mit dem neuen Schlüssel neu verschlüsselt.</translation>
    </message>
    <message>
        <source>Protect with this key file from now on (created when it does not exist).</source>
        <translation>Ab jetzt mit dieser Schlüsseldatei schützen (wird angelegt, wenn sie nicht existiert).</translation>
    </message>
    <message>
        <source>No key file from now on.</source>
        <translation>Ab jetzt keine Schlüsseldatei.</translation>
    </message>
    <message>
        <source>No master password from now on: the key file alone.</source>
        <translation>Ab jetzt kein Hauptpasswort: nur die Schlüsseldatei.</translation>
    </message>
    <message>
        <source>New password hint (at most %1 characters).</source>
        <translation>Neuer Passworthinweis (höchstens %1 Zeichen).</translation>
    </message>
    <message>
        <source>--new-key-file and --remove-key-file exclude each other</source>
        <translation>--new-key-file und --remove-key-file schließen einander aus</translation>
    </message>
    <message>
        <source>a database needs a master password or a key file</source>
        <translation>eine Datenbank braucht ein Hauptpasswort oder eine Schlüsseldatei</translation>
    </message>
    <message>
        <source>--no-password needs a key file (--new-key-file)</source>
        <translation>--no-password benötigt eine Schlüsseldatei (--new-key-file)</translation>
    </message>
    <message>
        <source>Print new random passwords.</source>
        <translation>Neue zufällige Passwörter ausgeben.</translation>
    </message>
    <message>
        <source>How many passwords (default 1).</source>
        <translation>Wie viele Passwörter (Voreinstellung 1).</translation>
    </message>
    <message>
        <source>Follow the password policy of this database.</source>
        <translation>Die Passwortrichtlinie dieser Datenbank befolgen.</translation>
    </message>
    <message>
        <source>Write a new random key file.</source>
        <translation>Eine neue zufällige Schlüsseldatei schreiben.</translation>
    </message>
    <message>
        <source>Replace an existing file.</source>
        <translation>Eine vorhandene Datei ersetzen.</translation>
    </message>
    <message>
        <source>the portable file must end in .lwkx (encrypted) or .xml (clear)</source>
        <translation>die portable Datei muss auf .lwkx (verschlüsselt) oder .xml (Klartext) enden</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is left out: it is protected by a second password, and none was given.</source>
        <translation>„%1“ wird ausgelassen: Es ist durch ein zweites Passwort geschützt, und es wurde keines angegeben.</translation>
    </message>
    <message>
        <source>Export to a portable document: .lwkx under an export password, or .xml in the clear (every secret readable). Entries under a second password ask for it after the export password; one whose second password is not given is left out with a warning.</source>
        <translation>In ein portables Dokument exportieren: .lwkx unter einem Exportpasswort oder .xml im Klartext (jedes Geheimnis lesbar). Einträge mit zweitem Passwort fragen nach diesem nach dem Exportpasswort; ein Eintrag, dessen zweites Passwort nicht angegeben wird, wird mit einer Warnung ausgelassen.</translation>
    </message>
    <message>
        <source>Export only this folder (with its subfolders).</source>
        <translation>Nur diesen Ordner exportieren (mit seinen Unterordnern).</translation>
    </message>
    <message>
        <source>Export password: </source>
        <translation>Exportpasswort: </translation>
    </message>
    <message>
        <source>Repeat the export password: </source>
        <translation>Exportpasswort wiederholen: </translation>
    </message>
    <message>
        <source>Please enter a non-empty password.</source>
        <translation>Bitte geben Sie ein nicht leeres Passwort ein.</translation>
    </message>
    <message>
        <source>Import the entries of a portable document (.lwkx asks for its password, .xml is clear) into a folder of their own. Names taken in that folder get a number, fingerprints already in use new ones.</source>
        <translation>Die Einträge eines portablen Dokuments (.lwkx fragt nach seinem Passwort, .xml ist Klartext) in einen eigenen Ordner importieren. In diesem Ordner bereits vergebene Namen erhalten eine Nummer, bereits verwendete Fingerabdrücke neue.</translation>
    </message>
    <message>
        <source>Import into this folder, created when it does not exist (by default a new folder at the top level named after the imported file).</source>
        <translation>In diesen Ordner importieren, der angelegt wird, wenn er nicht existiert (standardmäßig ein neuer Ordner auf oberster Ebene, benannt nach der importierten Datei).</translation>
    </message>
    <message>
        <source>Imported</source>
        <translation>Importiert</translation>
    </message>
    <message>
        <source>Import password: </source>
        <translation>Importpasswort: </translation>
    </message>
    <message>
        <source>The file holds no entries; nothing was imported.</source>
        <translation>Die Datei enthält keine Einträge; es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>Entries added to &quot;%1&quot;: %2.</source>
        <translation>Zu „%1“ hinzugefügte Einträge: %2.</translation>
    </message>
    <message>
        <source>Names that were taken and got a number: %1.</source>
        <translation>Namen, die bereits vergeben waren und eine Nummer erhielten: %1.</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>Show the clear header of a database (no password needed).</source>
        <translation>Den unverschlüsselten Kopf einer Datenbank anzeigen (kein Passwort nötig).</translation>
    </message>
    <message>
        <source>File type:      %1</source>
        <translation>Dateityp:       %1</translation>
    </message>
    <message>
        <source>Authentication: %1</source>
        <translation>Anmeldung:      %1</translation>
    </message>
    <message>
        <source>Encryption:     %1</source>
        <translation>Verschlüsselung: %1</translation>
    </message>
    <message>
        <source>Key derivation: %1</source>
        <translation>Schlüsselableitung: %1</translation>
    </message>
    <message>
        <source>PBKDF2, %1 iterations</source>
        <translation>PBKDF2, %1 Iterationen</translation>
    </message>
    <message>
        <source>Hint:           %1</source>
        <translation>Hinweis:        %1</translation>
    </message>
    <message>
        <source>Comments:       %1</source>
        <translation>Kommentare:     %1</translation>
    </message>
    <message>
        <source>List a folder (the top level by default); folders end in &quot;/&quot;.</source>
        <translation>Einen Ordner auflisten (standardmäßig die oberste Ebene); Ordner enden auf „/“.</translation>
    </message>
    <message>
        <source>List the folders below as well.</source>
        <translation>Auch die Ordner darunter auflisten.</translation>
    </message>
    <message>
        <source>Show fingerprint and class as well.</source>
        <translation>Auch Fingerabdruck und Klasse anzeigen.</translation>
    </message>
    <message>
        <source>List the trash (with where each entry came from).</source>
        <translation>Den Papierkorb auflisten (mit der Herkunft jedes Eintrags).</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Show an entry (path or fingerprint); secret values stay hidden unless asked for.</source>
        <translation>Einen Eintrag anzeigen (Pfad oder Fingerabdruck); geheime Werte bleiben verborgen, sofern nicht verlangt.</translation>
    </message>
    <message>
        <source>Show the password, hidden fields and TANs.</source>
        <translation>Das Passwort, verborgene Felder und TANs anzeigen.</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>Pfad:</translation>
    </message>
    <message>
        <source>Fingerprint:</source>
        <translation>Fingerabdruck:</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Typ:</translation>
    </message>
    <message>
        <source>Children:</source>
        <translation>Untereinträge:</translation>
    </message>
    <message>
        <source>Class:</source>
        <translation>Klasse:</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>Benutzername:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>URL:</source>
        <translation>URL:</translation>
    </message>
    <message>
        <source>Created:</source>
        <translation>Erstellt:</translation>
    </message>
    <message>
        <source>Modified:</source>
        <translation>Geändert:</translation>
    </message>
    <message>
        <source>Expires:</source>
        <translation>Läuft ab:</translation>
    </message>
    <message>
        <source>Notes:</source>
        <translation>Notizen:</translation>
    </message>
    <message>
        <source>Fields:</source>
        <translation>Felder:</translation>
    </message>
    <message>
        <source>TANs:</source>
        <translation>TANs:</translation>
    </message>
    <message>
        <source> (used)</source>
        <translation> (verwendet)</translation>
    </message>
    <message>
        <source>Attachments:</source>
        <translation>Anhänge:</translation>
    </message>
    <message>
        <source>Find entries whose name, user name, URL, notes or field values contain TERM (letter case ignored).</source>
        <translation>Einträge finden, deren Name, Benutzername, URL, Notizen oder Feldwerte BEGRIFF enthalten (ohne Beachtung der Groß-/Kleinschreibung).</translation>
    </message>
    <message>
        <source>The name must not be empty.</source>
        <translation>Der Name darf nicht leer sein.</translation>
    </message>
    <message>
        <source>Password length (%1 to %2, default %3).</source>
        <translation>Passwortlänge (%1 bis %2, Voreinstellung %3).</translation>
    </message>
    <message>
        <source>No lower-case letters.</source>
        <translation>Keine Kleinbuchstaben.</translation>
    </message>
    <message>
        <source>No upper-case letters.</source>
        <translation>Keine Großbuchstaben.</translation>
    </message>
    <message>
        <source>No digits.</source>
        <translation>Keine Ziffern.</translation>
    </message>
    <message>
        <source>No special characters.</source>
        <translation>Keine Sonderzeichen.</translation>
    </message>
    <message>
        <source>Allow characters that look alike (0 O 1 l I ...).</source>
        <translation>Ähnlich aussehende Zeichen zulassen (0 O 1 l I ...).</translation>
    </message>
    <message>
        <source>The generator options allow no character.</source>
        <translation>Die Optionen des Generators lassen kein Zeichen zu.</translation>
    </message>
    <message>
        <source>The password is longer than %1 bytes and was not used.</source>
        <translation>Das Passwort ist länger als %1 Byte und wurde nicht verwendet.</translation>
    </message>
    <message>
        <source>The password is not valid UTF-8 text.</source>
        <translation>Das Passwort ist kein gültiger UTF-8-Text.</translation>
    </message>
    <message>
        <source>No password was given (standard input has ended).</source>
        <translation>Es wurde kein Passwort angegeben (die Standardeingabe ist zu Ende).</translation>
    </message>
    <message>
        <source>The entered passwords do not match.</source>
        <translation>Die eingegebenen Passwörter stimmen nicht überein.</translation>
    </message>
    <message>
        <source>The text on standard input is not valid UTF-8.</source>
        <translation>Der Text auf der Standardeingabe ist kein gültiges UTF-8.</translation>
    </message>
    <message>
        <source>Second password for &quot;%1&quot;: </source>
        <translation>Zweites Passwort für „%1“: </translation>
    </message>
    <message>
        <source>Invalid password.</source>
        <translation>Ungültiges Passwort.</translation>
    </message>
    <message>
        <source>Invalid Base64 Character</source>
        <translation>Ungültiges Base64-Zeichen</translation>
    </message>
    <message>
        <source>The AES cipher is not available.</source>
        <translation>Die AES-Verschlüsselung ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>The AES cipher failed.</source>
        <translation>Die AES-Verschlüsselung ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The secure random source failed.</source>
        <translation>Die sichere Zufallsquelle ist ausgefallen.</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. Error: %2</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden. Fehler: %2</translation>
    </message>
    <message>
        <source>Saving the file is disabled by the Lockwell Server.</source>
        <translation>Das Speichern der Datei ist durch den Lockwell Server deaktiviert.</translation>
    </message>
    <message>
        <source>Cannot save file &quot;%1&quot;. Error: %2</source>
        <translation>Die Datei „%1“ kann nicht gespeichert werden. Fehler: %2</translation>
    </message>
    <message>
        <source>The file is not a database container.</source>
        <translation>Die Datei ist kein Datenbank-Container.</translation>
    </message>
    <message>
        <source>Unknown KDF type.</source>
        <translation>Unbekanntes Schlüsselableitungsverfahren.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; was changed by another program after it was opened here; it was not saved, so that the other change is not lost. Open it again or synchronise it to keep both changes.</source>
        <translation>Die Datei „%1“ wurde nach dem Öffnen hier von einem anderen Programm geändert; sie wurde nicht gespeichert, damit die andere Änderung nicht verloren geht. Öffnen Sie sie erneut oder synchronisieren Sie sie, um beide Änderungen zu behalten.</translation>
    </message>
    <message>
        <source>Invalid data format.</source>
        <translation>Ungültiges Datenformat.</translation>
    </message>
    <message>
        <source>Unknown or not supported data format.</source>
        <translation>Unbekanntes oder nicht unterstütztes Datenformat.</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Incorrect file format</source>
        <translation>Falsches Dateiformat</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid date</source>
        <translation>„%1“ ist kein gültiges Datum</translation>
    </message>
    <message>
        <source>Synchronization</source>
        <translation>Synchronisierung</translation>
    </message>
    <message>
        <source>%s: %d changes to the file have been applied.</source>
        <translation>%s: %d Änderungen an der Datei wurden übernommen.</translation>
    </message>
    <message>
        <source>No changes.</source>
        <translation>Keine Änderungen.</translation>
    </message>
    <message>
        <source>Custom icons added: %d</source>
        <translation>Hinzugefügte eigene Symbole: %d</translation>
    </message>
    <message>
        <source>Could not access file &quot;%s&quot;</source>
        <translation>Auf die Datei „%s“ konnte nicht zugegriffen werden</translation>
    </message>
    <message>
        <source>The password must be at least %1 characters long.</source>
        <translation>Das Passwort muss mindestens %1 Zeichen lang sein.</translation>
    </message>
    <message>
        <source>The password must contain at least one uppercase letter.</source>
        <translation>Das Passwort muss mindestens einen Großbuchstaben enthalten.</translation>
    </message>
    <message>
        <source>The password must contain at least one lowercase letter.</source>
        <translation>Das Passwort muss mindestens einen Kleinbuchstaben enthalten.</translation>
    </message>
    <message>
        <source>The password must contain at least one number.</source>
        <translation>Das Passwort muss mindestens eine Ziffer enthalten.</translation>
    </message>
    <message>
        <source>The password must contain at least one special symbol.</source>
        <translation>Das Passwort muss mindestens ein Sonderzeichen enthalten.</translation>
    </message>
    <message>
        <source>Poor</source>
        <translation>Sehr schwach</translation>
    </message>
    <message>
        <source>Weak</source>
        <translation>Schwach</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>Gut</translation>
    </message>
    <message>
        <source>Excellent</source>
        <translation>Ausgezeichnet</translation>
    </message>
    <message>
        <source>The compressed data expands beyond the size limit.</source>
        <translation>Die komprimierten Daten überschreiten beim Entpacken die Größengrenze.</translation>
    </message>
    <message>
        <source>The header of the database does not end within %1 MiB.</source>
        <translation>Der Kopf der Datenbank endet nicht innerhalb von %1 MiB.</translation>
    </message>
    <message>
        <source>The folders of the database are nested more than %1 levels deep.</source>
        <translation>Die Ordner der Datenbank sind mehr als %1 Ebenen tief verschachtelt.</translation>
    </message>
    <message>
        <source>The database uses an unknown authentication type (%1).</source>
        <translation>Die Datenbank verwendet eine unbekannte Anmeldeart (%1).</translation>
    </message>
    <message>
        <source>The database uses an unknown encryption type (%1).</source>
        <translation>Die Datenbank verwendet eine unbekannte Verschlüsselungsart (%1).</translation>
    </message>
    <message>
        <source>The database asks for %1 key derivation iterations; at most %2 are allowed.</source>
        <translation>Die Datenbank verlangt %1 Iterationen für die Schlüsselableitung; höchstens %2 sind erlaubt.</translation>
    </message>
    <message>
        <source>The backup server setting of the database cannot be read.</source>
        <translation>Die Einstellung des Sicherungsservers der Datenbank kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The database holds more entries than a file of its size can (%1 so far). The file is damaged.</source>
        <translation>Die Datenbank enthält mehr Einträge, als eine Datei ihrer Größe enthalten kann (bisher %1). Die Datei ist beschädigt.</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>Der Datenträger ist voll.</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <source>The file is read-only.</source>
        <translation>Die Datei ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;.</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Cannot write the document.</source>
        <translation>Das Dokument kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;.</source>
        <translation>Die Datei „%1“ kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Credit Card</source>
        <translation>Kreditkarte</translation>
    </message>
    <message>
        <source>Software License</source>
        <translation>Softwarelizenz</translation>
    </message>
    <message>
        <source>Identity</source>
        <translation>Identität</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>EC Card</source>
        <translation>EC-Karte</translation>
    </message>
    <message>
        <source>Encrypted Files</source>
        <translation>Verschlüsselte Dateien</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Dokument</translation>
    </message>
    <message>
        <source>Remote Desktop Connection</source>
        <translation>Remotedesktopverbindung</translation>
    </message>
    <message>
        <source>PuTTy</source>
        <translation>PuTTy</translation>
    </message>
    <message>
        <source>TeamViewer</source>
        <translation>TeamViewer</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Sonstige</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Local System</source>
        <translation>Lokales System</translation>
    </message>
    <message>
        <source>USB Storage Device</source>
        <translation>USB-Speichergerät</translation>
    </message>
    <message>
        <source>Internet Server</source>
        <translation>Internetserver</translation>
    </message>
    <message>
        <source>Lockwell Server</source>
        <translation>Lockwell Server</translation>
    </message>
    <message>
        <source>Cannot read the file &quot;%1&quot;.</source>
        <translation>Die Datei „%1“ kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Cannot write the file &quot;%1&quot;: %2</source>
        <translation>Die Datei „%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Cannot create the folder &quot;%1&quot;.</source>
        <translation>Der Ordner „%1“ kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The transfer was cancelled.</source>
        <translation>Die Übertragung wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The server refused to switch to TLS: %1</source>
        <translation>Der Server hat den Wechsel zu TLS abgelehnt: %1</translation>
    </message>
    <message>
        <source>The TLS connection failed: %1</source>
        <translation>Die TLS-Verbindung ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>The server&apos;s certificate could not be verified: %1</source>
        <translation>Das Zertifikat des Servers konnte nicht überprüft werden: %1</translation>
    </message>
    <message>
        <source>The connection to the server failed: %1</source>
        <translation>Die Verbindung zum Server ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Could not read the certificate file &quot;%1&quot;</source>
        <translation>Die Zertifikatsdatei „%1“ konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>Active mode is not available with TLS; choose passive mode.</source>
        <translation>Der aktive Modus ist mit TLS nicht verfügbar; wählen Sie den passiven Modus.</translation>
    </message>
    <message>
        <source>The connection to the server failed: only %1 of %2 bytes arrived.</source>
        <translation>Die Verbindung zum Server ist fehlgeschlagen: Nur %1 von %2 Byte sind angekommen.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; was changed on the server by someone else since it was opened. It was left as it is there; your changes are kept in the local copy.</source>
        <translation>Die Datei „%1“ wurde auf dem Server seit dem Öffnen von jemand anderem geändert. Sie wurde dort unverändert gelassen; Ihre Änderungen bleiben in der lokalen Kopie erhalten.</translation>
    </message>
    <message>
        <source>A browser add-on asks to use Lockwell:

%s

Allow it to look up, fill in and store passwords? Allow only an add-on you have installed yourself.</source>
        <translation>Eine Browsererweiterung möchte Lockwell verwenden:

%s

Darf sie Passwörter nachschlagen, ausfüllen und speichern? Erlauben Sie dies nur einer Erweiterung, die Sie selbst installiert haben.</translation>
    </message>
    <message>
        <source>The user name is on the clipboard. Click OK to copy the password.</source>
        <translation>Der Benutzername liegt in der Zwischenablage. Klicken Sie auf OK, um das Passwort zu kopieren.</translation>
    </message>
    <message>
        <source>Copy the user name and the password to the clipboard instead?</source>
        <translation>Stattdessen Benutzername und Passwort in die Zwischenablage kopieren?</translation>
    </message>
    <message>
        <source>Clipboard will be cleared in %d seconds.</source>
        <translation>Die Zwischenablage wird in %d Sekunden geleert.</translation>
    </message>
    <message>
        <source>Clipboard cleared.</source>
        <translation>Zwischenablage geleert.</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Search results</source>
        <translation>Suchergebnisse</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Nie</translation>
    </message>
    <message>
        <source>%d objects</source>
        <translation>%d Objekte</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>Favorit</translation>
    </message>
    <message>
        <source>TANs</source>
        <translation>TANs</translation>
    </message>
    <message>
        <source>Custom fields</source>
        <translation>Eigene Felder</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>In die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Reveal</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Open URL</source>
        <translation>URL öffnen</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoriten</translation>
    </message>
    <message>
        <source>%s (%s)</source>
        <translation>%s (%s)</translation>
    </message>
    <message>
        <source>Contains %d objects</source>
        <translation>Enthält %d Objekte</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>Erzeugen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Password Databases (*.lwke)</source>
        <translation>Passwortdatenbanken (*.lwke)</translation>
    </message>
    <message>
        <source>Backup Files (*.bckd)</source>
        <translation>Sicherungsdateien (*.bckd)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>Lockwell Databases (*.lwke *.lwkd)</source>
        <translation>Lockwell-Datenbanken (*.lwke *.lwkd)</translation>
    </message>
    <message>
        <source>Portable Password Files (*.lwkx)</source>
        <translation>Portable Passwortdateien (*.lwkx)</translation>
    </message>
    <message>
        <source>All Lockwell Files (*.lwke *.lwkd *.lwkx *.bckd *.bckx)</source>
        <translation>Alle Lockwell-Dateien (*.lwke *.lwkd *.lwkx *.bckd *.bckx)</translation>
    </message>
    <message>
        <source>Modified: %s; Size: %f KB</source>
        <translation>Geändert: %s; Größe: %f KB</translation>
    </message>
    <message>
        <source>Modified: %s</source>
        <translation>Geändert: %s</translation>
    </message>
    <message>
        <source>Recycle Bin</source>
        <translation>Papierkorb</translation>
    </message>
    <message>
        <source>Home page:</source>
        <translation>Homepage:</translation>
    </message>
    <message>
        <source>Support:</source>
        <translation>Support:</translation>
    </message>
    <message>
        <source>About %s</source>
        <translation>Über %s</translation>
    </message>
    <message>
        <source>Version %s</source>
        <translation>Version %s</translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation>Ordner:</translation>
    </message>
    <message>
        <source>Add new entry</source>
        <translation>Neuen Eintrag hinzufügen</translation>
    </message>
    <message>
        <source>Update password</source>
        <translation>Passwort aktualisieren</translation>
    </message>
    <message>
        <source>Add or update password</source>
        <translation>Passwort hinzufügen oder aktualisieren</translation>
    </message>
    <message>
        <source>Would you like to update the existing password entry?</source>
        <translation>Möchten Sie den vorhandenen Passworteintrag aktualisieren?</translation>
    </message>
    <message>
        <source>Would you like to add a new password entry?</source>
        <translation>Möchten Sie einen neuen Passworteintrag hinzufügen?</translation>
    </message>
    <message>
        <source>Password required</source>
        <translation>Passwort erforderlich</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Attention: During this operation your passwords and other confidentional data might be exported in unprotected form!</source>
        <translation>Achtung: Bei diesem Vorgang können Ihre Passwörter und andere vertrauliche Daten ungeschützt exportiert werden!</translation>
    </message>
    <message>
        <source>Master password:</source>
        <translation>Hauptpasswort:</translation>
    </message>
    <message>
        <source>The entered password is incorrect. Please try again.</source>
        <translation>Das eingegebene Passwort ist falsch. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Second Password Required</source>
        <translation>Zweites Passwort erforderlich</translation>
    </message>
    <message>
        <source>To continue, enter the corresponding Second Password.  If you do not know the password, please contact a responsible person.</source>
        <translation>Geben Sie zum Fortfahren das zugehörige zweite Passwort ein. Wenn Sie das Passwort nicht kennen, wenden Sie sich bitte an eine verantwortliche Person.</translation>
    </message>
    <message>
        <source>Enter the second password for this entry</source>
        <translation>Geben Sie das zweite Passwort für diesen Eintrag ein</translation>
    </message>
    <message>
        <source>Second password:</source>
        <translation>Zweites Passwort:</translation>
    </message>
    <message>
        <source>Cancel (Esc)</source>
        <translation>Abbrechen (Esc)</translation>
    </message>
    <message>
        <source>To complete a form, place the mouse pointer exactly on the first input field and click.</source>
        <translation>Um ein Formular auszufüllen, setzen Sie den Mauszeiger genau auf das erste Eingabefeld und klicken Sie.</translation>
    </message>
    <message>
        <source>Auto-Complete Mode</source>
        <translation>Automatische Eingabe</translation>
    </message>
    <message>
        <source>Master password and external key file</source>
        <translation>Hauptpasswort und externe Schlüsseldatei</translation>
    </message>
    <message>
        <source>External key file</source>
        <translation>Externe Schlüsseldatei</translation>
    </message>
    <message>
        <source>Could not load the external key file.</source>
        <translation>Die externe Schlüsseldatei konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>Invalid external key file.</source>
        <translation>Ungültige externe Schlüsseldatei.</translation>
    </message>
    <message>
        <source>Invalid credentials.</source>
        <translation>Ungültige Anmeldedaten.</translation>
    </message>
    <message>
        <source>The description cannot contain the master password in open form.</source>
        <translation>Die Beschreibung darf das Hauptpasswort nicht im Klartext enthalten.</translation>
    </message>
    <message>
        <source>Change authentication settings</source>
        <translation>Anmeldeeinstellungen ändern</translation>
    </message>
    <message>
        <source>Authentication:</source>
        <translation>Anmeldung:</translation>
    </message>
    <message>
        <source>Enter password</source>
        <translation>Passwort eingeben</translation>
    </message>
    <message>
        <source>Old master password:</source>
        <translation>Altes Hauptpasswort:</translation>
    </message>
    <message>
        <source>Enter external key file name</source>
        <translation>Name der externen Schlüsseldatei eingeben</translation>
    </message>
    <message>
        <source>Old key file:</source>
        <translation>Alte Schlüsseldatei:</translation>
    </message>
    <message>
        <source>New master password:</source>
        <translation>Neues Hauptpasswort:</translation>
    </message>
    <message>
        <source>Re-enter master password</source>
        <translation>Hauptpasswort erneut eingeben</translation>
    </message>
    <message>
        <source>Confirm new password:</source>
        <translation>Neues Passwort bestätigen:</translation>
    </message>
    <message>
        <source>New key file:</source>
        <translation>Neue Schlüsseldatei:</translation>
    </message>
    <message>
        <source>Advanced encryption</source>
        <translation>Erweiterte Verschlüsselung</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Hint:</source>
        <translation>Hinweis:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Go Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Confirm operation</source>
        <translation>Vorgang bestätigen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Do you really want to delete permanently the selected items?</source>
        <translation>Möchten Sie die ausgewählten Einträge wirklich endgültig löschen?</translation>
    </message>
    <message>
        <source>Reason:</source>
        <translation>Grund:</translation>
    </message>
    <message>
        <source>Auto-Complete Sequence</source>
        <translation>Sequenz für die automatische Eingabe</translation>
    </message>
    <message>
        <source>Enters &quot;%s&quot; into the target edit box</source>
        <translation>Gibt „%s“ in das Zieleingabefeld ein</translation>
    </message>
    <message>
        <source>Custom Fields</source>
        <translation>Eigene Felder</translation>
    </message>
    <message>
        <source>Additional</source>
        <translation>Zusätzlich</translation>
    </message>
    <message>
        <source>Add new %s</source>
        <translation>%s neu hinzufügen</translation>
    </message>
    <message>
        <source>Edit %s</source>
        <translation>%s bearbeiten</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Document:</source>
        <translation>Dokument:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>Default folder:</source>
        <translation>Standardordner:</translation>
    </message>
    <message>
        <source>Path on disk:</source>
        <translation>Pfad auf dem Datenträger:</translation>
    </message>
    <message>
        <source>Save to disk</source>
        <translation>Auf Datenträger speichern</translation>
    </message>
    <message>
        <source>Load from disk</source>
        <translation>Vom Datenträger laden</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>Kategorie:</translation>
    </message>
    <message>
        <source>Comments:</source>
        <translation>Kommentare:</translation>
    </message>
    <message>
        <source>[Read-Only]</source>
        <translation>[Schreibgeschützt]</translation>
    </message>
    <message>
        <source>Could not load the document from the database.</source>
        <translation>Das Dokument konnte nicht aus der Datenbank geladen werden.</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%s&quot;.</source>
        <translation>Die Datei „%s“ kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Cannot save file &quot;%s&quot;.</source>
        <translation>Die Datei „%s“ kann nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Please enter a non-empty name.</source>
        <translation>Bitte geben Sie einen nicht leeren Namen ein.</translation>
    </message>
    <message>
        <source>This sign is not allowed in field names!</source>
        <translation>Dieses Zeichen ist in Feldnamen nicht erlaubt!</translation>
    </message>
    <message>
        <source>Field &quot;%s&quot; already exists!</source>
        <translation>Das Feld „%s“ existiert bereits!</translation>
    </message>
    <message>
        <source>Add new custom field</source>
        <translation>Neues benutzerdefiniertes Feld hinzufügen</translation>
    </message>
    <message>
        <source>Edit custom field</source>
        <translation>Benutzerdefiniertes Feld bearbeiten</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>Wert:</translation>
    </message>
    <message>
        <source>Visible in popup menus</source>
        <translation>In Kontextmenüs anzeigen</translation>
    </message>
    <message>
        <source>Export Wizard</source>
        <translation>Export-Assistent</translation>
    </message>
    <message>
        <source>Export file</source>
        <translation>Exportdatei</translation>
    </message>
    <message>
        <source>Do you want to overwrite the existing file %s?</source>
        <translation>Möchten Sie die vorhandene Datei %s überschreiben?</translation>
    </message>
    <message>
        <source>The authentication settings were not changed: the database still opens as before.</source>
        <translation>Die Anmeldeeinstellungen wurden nicht geändert: Die Datenbank öffnet sich weiterhin wie zuvor.</translation>
    </message>
    <message>
        <source>Database Properties</source>
        <translation>Datenbankeigenschaften</translation>
    </message>
    <message>
        <source>File Name:</source>
        <translation>Dateiname:</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>Speicherort:</translation>
    </message>
    <message>
        <source>Last modified:</source>
        <translation>Zuletzt geändert:</translation>
    </message>
    <message>
        <source>Contains:</source>
        <translation>Enthält:</translation>
    </message>
    <message>
        <source>Security</source>
        <translation>Sicherheit</translation>
    </message>
    <message>
        <source>Change...</source>
        <translation>Ändern...</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>Custom icons:</source>
        <translation>Eigene Symbole:</translation>
    </message>
    <message>
        <source>Ignored websites:</source>
        <translation>Ignorierte Websites:</translation>
    </message>
    <message>
        <source>Recycle Bin:</source>
        <translation>Papierkorb:</translation>
    </message>
    <message>
        <source>Keep passwords history</source>
        <translation>Passwortverlauf aufbewahren</translation>
    </message>
    <message>
        <source>Count:</source>
        <translation>Anzahl:</translation>
    </message>
    <message>
        <source>History:</source>
        <translation>Verlauf:</translation>
    </message>
    <message>
        <source>Use compression to reduce the Database size</source>
        <translation>Komprimierung verwenden, um die Datenbank zu verkleinern</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Erweitert</translation>
    </message>
    <message>
        <source>%f KB</source>
        <translation>%f KB</translation>
    </message>
    <message>
        <source>%1 folders; %2 passwords (%3 expired)</source>
        <translation>%1 Ordner; %2 Passwörter (%3 abgelaufen)</translation>
    </message>
    <message>
        <source>%1 (%2 KB)</source>
        <translation>%1 (%2 KB)</translation>
    </message>
    <message>
        <source>%1 objects</source>
        <translation>%1 Objekte</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Open the chosen database, or choose one elsewhere</source>
        <translation>Die gewählte Datenbank öffnen oder eine andere auswählen</translation>
    </message>
    <message>
        <source>Drive:</source>
        <translation>Laufwerk:</translation>
    </message>
    <message>
        <source>Do you really want to delete the selected file?</source>
        <translation>Möchten Sie die ausgewählte Datei wirklich löschen?</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Do you really want to clear the recent files list?</source>
        <translation>Möchten Sie die Liste der zuletzt verwendeten Dateien wirklich leeren?</translation>
    </message>
    <message>
        <source>Add new folder</source>
        <translation>Neuen Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Folder properties</source>
        <translation>Ordnereigenschaften</translation>
    </message>
    <message>
        <source>Folders:</source>
        <translation>Ordner:</translation>
    </message>
    <message>
        <source>%d (Expired: %d)</source>
        <translation>%d (abgelaufen: %d)</translation>
    </message>
    <message>
        <source>Passwords:</source>
        <translation>Passwörter:</translation>
    </message>
    <message>
        <source>Please enter a non-empty description.</source>
        <translation>Bitte geben Sie eine nicht leere Beschreibung ein.</translation>
    </message>
    <message>
        <source>Select icon</source>
        <translation>Symbol auswählen</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Eigene</translation>
    </message>
    <message>
        <source>Import Wizard</source>
        <translation>Import-Assistent</translation>
    </message>
    <message>
        <source>Key file </source>
        <translation>Schlüsseldatei </translation>
    </message>
    <message>
        <source>Import file</source>
        <translation>Importdatei</translation>
    </message>
    <message>
        <source>%d entries have been imported.</source>
        <translation>%d Einträge wurden importiert.</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>FTP (Standard)</source>
        <translation>FTP (Standard)</translation>
    </message>
    <message>
        <source>FTPS (Implicit TLS/SSL)</source>
        <translation>FTPS (implizites TLS/SSL)</translation>
    </message>
    <message>
        <source>FTPES (Explicit TLS/SSL)</source>
        <translation>FTPES (explizites TLS/SSL)</translation>
    </message>
    <message>
        <source>Remember password</source>
        <translation>Passwort merken</translation>
    </message>
    <message>
        <source>Passive</source>
        <translation>Passiv</translation>
    </message>
    <message>
        <source>Protocol:</source>
        <translation>Protokoll:</translation>
    </message>
    <message>
        <source>Host:</source>
        <translation>Host:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>All Lockwell Files (*.lwke *.lwkd *.lwkx *.bckd *.bckx *.lwk8 *.lwk7 *.lwk6)</source>
        <translation>Alle Lockwell-Dateien (*.lwke *.lwkd *.lwkx *.bckd *.bckx *.lwk8 *.lwk7 *.lwk6)</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Import password file</source>
        <translation>Passwortdatei importieren</translation>
    </message>
    <message>
        <source>Please enter a non-empty file name.</source>
        <translation>Bitte geben Sie einen nicht leeren Dateinamen ein.</translation>
    </message>
    <message>
        <source>Please enter a file name without folders.</source>
        <translation>Bitte geben Sie einen Dateinamen ohne Ordner ein.</translation>
    </message>
    <message>
        <source>File &quot;%s&quot; already exists.</source>
        <translation>Die Datei „%s“ existiert bereits.</translation>
    </message>
    <message>
        <source>The hint may hold at most %d characters.</source>
        <translation>Der Hinweis darf höchstens %d Zeichen enthalten.</translation>
    </message>
    <message>
        <source>New Password File</source>
        <translation>Neue Passwortdatei</translation>
    </message>
    <message>
        <source>Enter new file name</source>
        <translation>Neuen Dateinamen eingeben</translation>
    </message>
    <message>
        <source>File name:</source>
        <translation>Dateiname:</translation>
    </message>
    <message>
        <source>Confirm password:</source>
        <translation>Passwort bestätigen:</translation>
    </message>
    <message>
        <source>Key file:</source>
        <translation>Schlüsseldatei:</translation>
    </message>
    <message>
        <source>The database &quot;%s&quot; is stored without encryption. Choose the master password it is encrypted with when it is saved.</source>
        <translation>Die Datenbank „%s“ ist unverschlüsselt gespeichert. Wählen Sie das Hauptpasswort, mit dem sie beim Speichern verschlüsselt wird.</translation>
    </message>
    <message>
        <source>Command line parameters:</source>
        <translation>Befehlszeilenparameter:</translation>
    </message>
    <message>
        <source>Auto-Complete Sequences</source>
        <translation>Sequenzen für die automatische Eingabe</translation>
    </message>
    <message>
        <source>Auto-complete sequence:</source>
        <translation>Sequenz für die automatische Eingabe:</translation>
    </message>
    <message>
        <source>Use a Second Password</source>
        <translation>Zweites Passwort verwenden</translation>
    </message>
    <message>
        <source>Change Second Password</source>
        <translation>Zweites Passwort ändern</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>Alle löschen</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Nummer</translation>
    </message>
    <message>
        <source>TAN</source>
        <translation>TAN</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>On disk</source>
        <translation>Auf dem Datenträger</translation>
    </message>
    <message>
        <source>Attachments</source>
        <translation>Anhänge</translation>
    </message>
    <message>
        <source>Extract</source>
        <translation>Extrahieren</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Size: %f KB; Modified: %s</source>
        <translation>Größe: %f KB; geändert: %s</translation>
    </message>
    <message>
        <source>The Second Password is used to prevent uncontrolled access to sensitive information of this Entry. If you remove your Second Password, this Entry will be accessible in normal mode.</source>
        <translation>Das zweite Passwort verhindert den unkontrollierten Zugriff auf vertrauliche Informationen dieses Eintrags. Wenn Sie das zweite Passwort entfernen, ist dieser Eintrag wieder normal zugänglich.</translation>
    </message>
    <message>
        <source>New field</source>
        <translation>Neues Feld</translation>
    </message>
    <message>
        <source>Attachments not supported on the Server anymore!</source>
        <translation>Anhänge werden auf dem Server nicht mehr unterstützt!</translation>
    </message>
    <message>
        <source>Please replace them with the new entry type &quot;Document&quot;.</source>
        <translation>Bitte ersetzen Sie sie durch den neuen Eintragstyp „Dokument“.</translation>
    </message>
    <message>
        <source>Add attachment</source>
        <translation>Anhang hinzufügen</translation>
    </message>
    <message>
        <source>Note: This attachment is too big.</source>
        <translation>Hinweis: Dieser Anhang ist zu groß.</translation>
    </message>
    <message>
        <source>Please use the new type &quot;Document&quot; to store this file.</source>
        <translation>Bitte verwenden Sie den neuen Typ „Dokument“, um diese Datei zu speichern.</translation>
    </message>
    <message>
        <source>Extract attachment</source>
        <translation>Anhang extrahieren</translation>
    </message>
    <message>
        <source>The attachment has been saved as file &quot;%s&quot;.</source>
        <translation>Der Anhang wurde als Datei „%s“ gespeichert.</translation>
    </message>
    <message>
        <source>Note, that the extracted file will remain on disk in unprotected form!</source>
        <translation>Beachten Sie, dass die extrahierte Datei ungeschützt auf dem Datenträger verbleibt!</translation>
    </message>
    <message>
        <source>Do not forget to delete the file from disk when you finish using it.</source>
        <translation>Vergessen Sie nicht, die Datei vom Datenträger zu löschen, wenn Sie sie nicht mehr benötigen.</translation>
    </message>
    <message>
        <source>Do you really want to delete the original file &quot;%s&quot; from disk?</source>
        <translation>Möchten Sie die Originaldatei „%s“ wirklich vom Datenträger löschen?</translation>
    </message>
    <message>
        <source>Add file</source>
        <translation>Datei hinzufügen</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Sprache:</translation>
    </message>
    <message>
        <source>Theme:</source>
        <translation>Design:</translation>
    </message>
    <message>
        <source>Open last used password file on startup</source>
        <translation>Zuletzt verwendete Passwortdatei beim Start öffnen</translation>
    </message>
    <message>
        <source>Store list of recent files</source>
        <translation>Liste der zuletzt verwendeten Dateien speichern</translation>
    </message>
    <message>
        <source>Delete sensitive data from the Clipboard after:</source>
        <translation>Vertrauliche Daten aus der Zwischenablage löschen nach:</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>When the program is inactive for:</source>
        <translation>Wenn das Programm inaktiv ist seit:</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Add-ons allowed to use Lockwell:</source>
        <translation>Erweiterungen, die Lockwell verwenden dürfen:</translation>
    </message>
    <message>
        <source>Auto save password file on every change</source>
        <translation>Passwortdatei bei jeder Änderung automatisch speichern</translation>
    </message>
    <message>
        <source>Create a backup copy on file saving</source>
        <translation>Beim Speichern eine Sicherungskopie anlegen</translation>
    </message>
    <message>
        <source>Create a backup copy on file opening</source>
        <translation>Beim Öffnen eine Sicherungskopie anlegen</translation>
    </message>
    <message>
        <source>Number of stored backup copies:</source>
        <translation>Anzahl aufbewahrter Sicherungskopien:</translation>
    </message>
    <message>
        <source>Backups:</source>
        <translation>Sicherungen:</translation>
    </message>
    <message>
        <source>Use SSL/TLS connection to Lockwell Server</source>
        <translation>SSL/TLS-Verbindung zum Lockwell Server verwenden</translation>
    </message>
    <message>
        <source>Select directory</source>
        <translation>Verzeichnis auswählen</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>Password Generator</source>
        <translation>Passwortgenerator</translation>
    </message>
    <message>
        <source>Click Generate to create a new password</source>
        <translation>Klicken Sie auf „Erzeugen“, um ein neues Passwort zu erstellen</translation>
    </message>
    <message>
        <source>Password length:</source>
        <translation>Passwortlänge:</translation>
    </message>
    <message>
        <source>Please enter the current password.</source>
        <translation>Bitte geben Sie das aktuelle Passwort ein.</translation>
    </message>
    <message>
        <source>Please enter a non-empty new password.</source>
        <translation>Bitte geben Sie ein nicht leeres neues Passwort ein.</translation>
    </message>
    <message>
        <source>The entered new passwords do not coincide.</source>
        <translation>Die eingegebenen neuen Passwörter stimmen nicht überein.</translation>
    </message>
    <message>
        <source>The Second Password protects the password and the custom fields of this entry. It is asked for before they are shown, copied or used.</source>
        <translation>Das zweite Passwort schützt das Passwort und die benutzerdefinierten Felder dieses Eintrags. Es wird abgefragt, bevor sie angezeigt, kopiert oder verwendet werden.</translation>
    </message>
    <message>
        <source>Current password:</source>
        <translation>Aktuelles Passwort:</translation>
    </message>
    <message>
        <source>New password:</source>
        <translation>Neues Passwort:</translation>
    </message>
    <message>
        <source>Keep this password in a safe place: without it the protected values of the entry cannot be read again.</source>
        <translation>Bewahren Sie dieses Passwort an einem sicheren Ort auf: Ohne es können die geschützten Werte des Eintrags nicht mehr gelesen werden.</translation>
    </message>
    <message>
        <source>Which password entry would you like to use?</source>
        <translation>Welchen Passworteintrag möchten Sie verwenden?</translation>
    </message>
    <message>
        <source>[Locked]</source>
        <translation>[Gesperrt]</translation>
    </message>
    <message>
        <source>Synchronize Password Files</source>
        <translation>Passwortdateien synchronisieren</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Both the files must be loaded into Lockwell. Click here to open another file.</source>
        <translation>Beide Dateien müssen in Lockwell geladen sein. Klicken Sie hier, um eine weitere Datei zu öffnen.</translation>
    </message>
    <message>
        <source>The 1st File:</source>
        <translation>Die 1. Datei:</translation>
    </message>
    <message>
        <source>Choose the 2nd File:</source>
        <translation>Die 2. Datei wählen:</translation>
    </message>
    <message>
        <source>The files are synchronized.</source>
        <translation>Die Dateien sind synchronisiert.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Syncronize</source>
        <translation>Synchronisieren</translation>
    </message>
    <message>
        <source>Neither file has been changed.</source>
        <translation>Keine der Dateien wurde geändert.</translation>
    </message>
    <message>
        <source>Synchronization Report</source>
        <translation>Synchronisierungsbericht</translation>
    </message>
    <message>
        <source>Save report...</source>
        <translation>Bericht speichern...</translation>
    </message>
    <message>
        <source>Save report</source>
        <translation>Bericht speichern</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>Another unused TAN with the same number already exists. Continue?</source>
        <translation>Eine andere unbenutzte TAN mit derselben Nummer existiert bereits. Fortfahren?</translation>
    </message>
    <message>
        <source>Another unused TAN with the same value already exists. Continue?</source>
        <translation>Eine andere unbenutzte TAN mit demselben Wert existiert bereits. Fortfahren?</translation>
    </message>
    <message>
        <source>Add new TAN</source>
        <translation>Neue TAN hinzufügen</translation>
    </message>
    <message>
        <source>Edit TAN</source>
        <translation>TAN bearbeiten</translation>
    </message>
    <message>
        <source>Number:</source>
        <translation>Nummer:</translation>
    </message>
    <message>
        <source>TAN:</source>
        <translation>TAN:</translation>
    </message>
    <message>
        <source>BEN:</source>
        <translation>BEN:</translation>
    </message>
    <message>
        <source>Used:</source>
        <translation>Verwendet:</translation>
    </message>
    <message>
        <source>Amount:</source>
        <translation>Betrag:</translation>
    </message>
    <message>
        <source>Could not connect to %s:%d</source>
        <translation>Keine Verbindung zu %s:%d möglich</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Could not access the remote file &quot;%s&quot;</source>
        <translation>Auf die entfernte Datei „%s“ konnte nicht zugegriffen werden</translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation>Hochladen</translation>
    </message>
    <message>
        <source>Key files (*.kyf)</source>
        <translation>Schlüsseldateien (*.kyf)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Key file (*.kyf)</source>
        <translation>Schlüsseldatei (*.kyf)</translation>
    </message>
    <message>
        <source>File &quot;%s&quot; already exists. Do you want to replace it?</source>
        <translation>Die Datei „%s“ existiert bereits. Möchten Sie sie ersetzen?</translation>
    </message>
    <message>
        <source>No databases here yet: create one with New, or open one from another folder with Open.</source>
        <translation>Hier gibt es noch keine Datenbanken: Legen Sie mit „Neu“ eine an oder öffnen Sie mit „Öffnen“ eine aus einem anderen Ordner.</translation>
    </message>
    <message>
        <source>Forgot your password? Click here to get a hint.</source>
        <translation>Passwort vergessen? Klicken Sie hier für einen Hinweis.</translation>
    </message>
    <message>
        <source>Edit entry</source>
        <translation>Eintrag bearbeiten</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>Please enter path to an existing key file.</source>
        <translation>Bitte geben Sie den Pfad zu einer vorhandenen Schlüsseldatei ein.</translation>
    </message>
    <message>
        <source>Opening databases is not available in this version.</source>
        <translation>Das Öffnen von Datenbanken ist in dieser Version nicht verfügbar.</translation>
    </message>
    <message>
        <source>The database &quot;%s&quot; is not encrypted: it opens with any password. A master password is asked for when it is saved.</source>
        <translation>Die Datenbank „%s“ ist nicht verschlüsselt: Sie lässt sich mit jedem Passwort öffnen. Beim Speichern wird nach einem Hauptpasswort gefragt.</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Entsperren</translation>
    </message>
    <message>
        <source>The current file was modified. Do you want to save changes?</source>
        <translation>Die aktuelle Datei wurde geändert. Möchten Sie die Änderungen speichern?</translation>
    </message>
    <message>
        <source>Entries of this kind cannot be created here.</source>
        <translation>Einträge dieser Art können hier nicht angelegt werden.</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Neuer Ordner</translation>
    </message>
    <message>
        <source>Passwords exported to %s</source>
        <translation>Passwörter nach %s exportiert</translation>
    </message>
    <message>
        <source>Error importing passwords on server.</source>
        <translation>Fehler beim Importieren der Passwörter auf dem Server.</translation>
    </message>
    <message>
        <source>Sign in to access files</source>
        <translation>Melden Sie sich an, um auf Dateien zuzugreifen</translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>Attributes: %s</source>
        <translation>Attribute: %s</translation>
    </message>
    <message>
        <source>Strength: %s (%d bits)</source>
        <translation>Stärke: %s (%d Bit)</translation>
    </message>
    <message>
        <source>The database &quot;%s&quot; is locked. Please unlock it first.</source>
        <translation>Die Datenbank „%s“ ist gesperrt. Bitte entsperren Sie sie zuerst.</translation>
    </message>
    <message>
        <source>Use TAN</source>
        <translation>TAN verwenden</translation>
    </message>
    <message>
        <source>Do you want to convert your file to LWKE database?</source>
        <translation>Möchten Sie Ihre Datei in eine LWKE-Datenbank umwandeln?</translation>
    </message>
    <message>
        <source>The database &quot;%s&quot; has been succesfully converted.</source>
        <translation>Die Datenbank „%s“ wurde erfolgreich umgewandelt.</translation>
    </message>
    <message>
        <source>Do you really want to delete permanently the %d items?</source>
        <translation>Möchten Sie die %d Einträge wirklich endgültig löschen?</translation>
    </message>
    <message>
        <source>Moving of entries from one file to another is not allowed.</source>
        <translation>Das Verschieben von Einträgen von einer Datei in eine andere ist nicht erlaubt.</translation>
    </message>
    <message>
        <source>Please use the Copy function.</source>
        <translation>Bitte verwenden Sie die Kopierfunktion.</translation>
    </message>
    <message>
        <source>Lockwell XML Format (*.xml)</source>
        <translation>Lockwell-XML-Format (*.xml)</translation>
    </message>
    <message>
        <source>Lockwell LWKX Format (*.lwkx)</source>
        <translation>Lockwell-LWKX-Format (*.lwkx)</translation>
    </message>
    <message>
        <source>Lockwell LWKD Format (*.lwkd)</source>
        <translation>Lockwell-LWKD-Format (*.lwkd)</translation>
    </message>
    <message>
        <source>create a new database</source>
        <translation>eine neue Datenbank anlegen</translation>
    </message>
    <message>
        <source>show the clear header of a database</source>
        <translation>den unverschlüsselten Kopf einer Datenbank anzeigen</translation>
    </message>
    <message>
        <source>list a folder</source>
        <translation>einen Ordner auflisten</translation>
    </message>
    <message>
        <source>show an entry</source>
        <translation>einen Eintrag anzeigen</translation>
    </message>
    <message>
        <source>find entries</source>
        <translation>Einträge finden</translation>
    </message>
    <message>
        <source>add an entry</source>
        <translation>einen Eintrag hinzufügen</translation>
    </message>
    <message>
        <source>change an entry</source>
        <translation>einen Eintrag ändern</translation>
    </message>
    <message>
        <source>create a folder</source>
        <translation>einen Ordner anlegen</translation>
    </message>
    <message>
        <source>move an entry or folder to the trash</source>
        <translation>einen Eintrag oder Ordner in den Papierkorb verschieben</translation>
    </message>
    <message>
        <source>move an entry or folder to another folder</source>
        <translation>einen Eintrag oder Ordner in einen anderen Ordner verschieben</translation>
    </message>
    <message>
        <source>change the master password or key file</source>
        <translation>das Hauptpasswort oder die Schlüsseldatei ändern</translation>
    </message>
    <message>
        <source>export to a portable document</source>
        <translation>in ein portables Dokument exportieren</translation>
    </message>
    <message>
        <source>import a portable document</source>
        <translation>ein portables Dokument importieren</translation>
    </message>
    <message>
        <source>generate passwords</source>
        <translation>Passwörter erzeugen</translation>
    </message>
    <message>
        <source>Usage: lockwell-cli COMMAND [options] [arguments]</source>
        <translation>Aufruf: lockwell-cli BEFEHL [Optionen] [Argumente]</translation>
    </message>
    <message>
        <source>Try &apos;lockwell-cli --help&apos;.</source>
        <translation>Siehe „lockwell-cli --help“.</translation>
    </message>
    <message>
        <source>Try &apos;lockwell-cli %1 --help&apos;.</source>
        <translation>Siehe „lockwell-cli %1 --help“.</translation>
    </message>
    <message>
        <source>Usage: lockwell-cli %1 [options] %2</source>
        <translation>Aufruf: lockwell-cli %1 [Optionen] %2</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>Windows</translation>
    </message>
    <message>
        <source>Private</source>
        <translation>Privat</translation>
    </message>
    <message>
        <source>Internet</source>
        <translation>Internet</translation>
    </message>
    <message>
        <source>Home Banking</source>
        <translation>Onlinebanking</translation>
    </message>
    <message>
        <source>&lt;+ Add</source>
        <translation>&lt;+ Hinzufügen</translation>
    </message>
    <message>
        <source>Add +&gt;</source>
        <translation>Hinzufügen +&gt;</translation>
    </message>
    <message>
        <source>&lt;&lt; Update</source>
        <translation>&lt;&lt; Aktualisieren</translation>
    </message>
    <message>
        <source>Update &gt;&gt;</source>
        <translation>Aktualisieren &gt;&gt;</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Überspringen</translation>
    </message>
    <message>
        <source>&quot;%s&quot; is no database container, which documents need.</source>
        <translation>„%s“ ist kein Datenbank-Container, den Dokumente aber benötigen.</translation>
    </message>
    <message>
        <source>&quot;%s&quot; is no database container and holds no document.</source>
        <translation>„%s“ ist kein Datenbank-Container und enthält kein Dokument.</translation>
    </message>
    <message>
        <source>The document is missing from &quot;%s&quot;.</source>
        <translation>Das Dokument fehlt in „%s“.</translation>
    </message>
    <message>
        <source>Added:</source>
        <translation>Hinzugefügt:</translation>
    </message>
    <message>
        <source>Updated:</source>
        <translation>Aktualisiert:</translation>
    </message>
    <message>
        <source>Deleted:</source>
        <translation>Gelöscht:</translation>
    </message>
    <message>
        <source>Folders added:</source>
        <translation>Hinzugefügte Ordner:</translation>
    </message>
    <message>
        <source>Not synchronized:</source>
        <translation>Nicht synchronisiert:</translation>
    </message>
    <message>
        <source>Card type</source>
        <translation>Kartentyp</translation>
    </message>
    <message>
        <source>Card holder</source>
        <translation>Karteninhaber</translation>
    </message>
    <message>
        <source>Card number</source>
        <translation>Kartennummer</translation>
    </message>
    <message>
        <source>Expires on</source>
        <translation>Gültig bis</translation>
    </message>
    <message>
        <source>Security code</source>
        <translation>Sicherheitscode</translation>
    </message>
    <message>
        <source>Service phone</source>
        <translation>Service-Telefon</translation>
    </message>
    <message>
        <source>Service URL</source>
        <translation>Service-URL</translation>
    </message>
    <message>
        <source>Additional code</source>
        <translation>Zusätzlicher Code</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>Product</source>
        <translation>Produkt</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Registered name</source>
        <translation>Registrierter Name</translation>
    </message>
    <message>
        <source>License key</source>
        <translation>Lizenzschlüssel</translation>
    </message>
    <message>
        <source>Additional key</source>
        <translation>Zusätzlicher Schlüssel</translation>
    </message>
    <message>
        <source>Download URL</source>
        <translation>Download-URL</translation>
    </message>
    <message>
        <source>Download protected</source>
        <translation>Download geschützt</translation>
    </message>
    <message>
        <source>Purchase date</source>
        <translation>Kaufdatum</translation>
    </message>
    <message>
        <source>Order number</source>
        <translation>Bestellnummer</translation>
    </message>
    <message>
        <source>Email address</source>
        <translation>E-Mail-Adresse</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Konto</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>Vorname</translation>
    </message>
    <message>
        <source>Last name</source>
        <translation>Nachname</translation>
    </message>
    <message>
        <source>Company</source>
        <translation>Firma</translation>
    </message>
    <message>
        <source>Street</source>
        <translation>Straße</translation>
    </message>
    <message>
        <source>Address 2</source>
        <translation>Adresszusatz</translation>
    </message>
    <message>
        <source>City</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>State (Province)</source>
        <translation>Bundesland (Provinz)</translation>
    </message>
    <message>
        <source>ZIP</source>
        <translation>PLZ</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>Birth date</source>
        <translation>Geburtsdatum</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>Mobiltelefon</translation>
    </message>
    <message>
        <source>Fax</source>
        <translation>Fax</translation>
    </message>
    <message>
        <source>House number</source>
        <translation>Hausnummer</translation>
    </message>
    <message>
        <source>Account owner</source>
        <translation>Kontoinhaber</translation>
    </message>
    <message>
        <source>Account number</source>
        <translation>Kontonummer</translation>
    </message>
    <message>
        <source>Bank code number</source>
        <translation>Bankleitzahl</translation>
    </message>
    <message>
        <source>Bank name</source>
        <translation>Name der Bank</translation>
    </message>
    <message>
        <source>BIC</source>
        <translation>BIC</translation>
    </message>
    <message>
        <source>IBAN</source>
        <translation>IBAN</translation>
    </message>
    <message>
        <source>This feature is disabled by the Lockwell Server.</source>
        <translation>Diese Funktion ist durch den Lockwell Server deaktiviert.</translation>
    </message>
    <message>
        <source>Access to the entry is disabled.</source>
        <translation>Der Zugriff auf den Eintrag ist deaktiviert.</translation>
    </message>
    <message>
        <source>Reading of passwords is disabled.</source>
        <translation>Das Lesen von Passwörtern ist deaktiviert.</translation>
    </message>
    <message>
        <source>Printing of passwords is disabled by the Lockwell Server.</source>
        <translation>Das Drucken von Passwörtern ist durch den Lockwell Server deaktiviert.</translation>
    </message>
    <message>
        <source>Export of passwords is disabled by the Lockwell Server.</source>
        <translation>Der Export von Passwörtern ist durch den Lockwell Server deaktiviert.</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japanisch</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <source>Level Up</source>
        <translation>Eine Ebene höher</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Show checkboxes</source>
        <translation>Kontrollkästchen anzeigen</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>Kommentare</translation>
    </message>
    <message>
        <source>Last modified</source>
        <translation>Zuletzt geändert</translation>
    </message>
    <message>
        <source>Last accessed</source>
        <translation>Zuletzt aufgerufen</translation>
    </message>
    <message>
        <source>Passwords</source>
        <translation>Passwörter</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Speicherort</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Importance</source>
        <translation>Wichtigkeit</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Default URI</source>
        <translation>Standard-URI</translation>
    </message>
    <message>
        <source>Expires</source>
        <translation>Läuft ab</translation>
    </message>
    <message>
        <source>Dropbox</source>
        <translation>Dropbox</translation>
    </message>
    <message>
        <source>Google Drive</source>
        <translation>Google Drive</translation>
    </message>
    <message>
        <source>OneDrive / OneDrive for Business</source>
        <translation>OneDrive / OneDrive for Business</translation>
    </message>
    <message>
        <source>Box</source>
        <translation>Box</translation>
    </message>
    <message>
        <source>FTP Server</source>
        <translation>FTP-Server</translation>
    </message>
    <message>
        <source>Enterprise Server</source>
        <translation>Unternehmensserver</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>Zuletzt verwendete Dateien</translation>
    </message>
    <message>
        <source>HiDrive</source>
        <translation>HiDrive</translation>
    </message>
    <message>
        <source>Warning: this program is protected by copyright law. Unauthorised copying or distribution of this program, or of any part of it, may be prosecuted.</source>
        <translation>Warnung: Dieses Programm ist urheberrechtlich geschützt. Unerlaubtes Kopieren oder Verbreiten dieses Programms oder eines Teils davon kann strafrechtlich verfolgt werden.</translation>
    </message>
    <message>
        <source>Copyright (C) the Lockwell developers. All rights reserved.</source>
        <translation>Copyright (C) die Lockwell-Entwickler. Alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <source>The description may hold at most %d characters.</source>
        <translation>Die Beschreibung darf höchstens %d Zeichen enthalten.</translation>
    </message>
    <message>
        <source>Step 1 of 3</source>
        <translation>Schritt 1 von 3</translation>
    </message>
    <message>
        <source>Step 2 of 3</source>
        <translation>Schritt 2 von 3</translation>
    </message>
    <message>
        <source>Step 3 of 3</source>
        <translation>Schritt 3 von 3</translation>
    </message>
    <message>
        <source>Please enter your current master password and/or key file name.</source>
        <translation>Bitte geben Sie Ihr aktuelles Hauptpasswort und/oder den Namen der Schlüsseldatei ein.</translation>
    </message>
    <message>
        <source>Specify how the password file should be protected from now.</source>
        <translation>Legen Sie fest, wie die Passwortdatei von nun an geschützt werden soll.</translation>
    </message>
    <message>
        <source>Enter description of the file and hint password.</source>
        <translation>Geben Sie eine Beschreibung der Datei und einen Passworthinweis ein.</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>100 ms</source>
        <translation>100 ms</translation>
    </message>
    <message>
        <source>500 ms</source>
        <translation>500 ms</translation>
    </message>
    <message>
        <source>1 sec</source>
        <translation>1 s</translation>
    </message>
    <message>
        <source>5 sec</source>
        <translation>5 s</translation>
    </message>
    <message>
        <source>10 sec</source>
        <translation>10 s</translation>
    </message>
    <message>
        <source>30 sec</source>
        <translation>30 s</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Step 1 of 2</source>
        <translation>Schritt 1 von 2</translation>
    </message>
    <message>
        <source>Step 2 of 2</source>
        <translation>Schritt 2 von 2</translation>
    </message>
    <message>
        <source>Click Close to exit the Wizard.</source>
        <translation>Klicken Sie auf „Schließen“, um den Assistenten zu beenden.</translation>
    </message>
    <message>
        <source>Export format:</source>
        <translation>Exportformat:</translation>
    </message>
    <message>
        <source>Target file:</source>
        <translation>Zieldatei:</translation>
    </message>
    <message>
        <source>Enter full name of the target file</source>
        <translation>Vollständigen Namen der Zieldatei eingeben</translation>
    </message>
    <message>
        <source>Export passwords:</source>
        <translation>Passwörter exportieren:</translation>
    </message>
    <message>
        <source>Export results:</source>
        <translation>Exportergebnis:</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all the custom icon?</source>
        <translation>Möchten Sie wirklich alle eigenen Symbole löschen?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all the attachments?</source>
        <translation>Möchten Sie wirklich alle Anhänge löschen?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete permanently all the entries from Recycle Bin?</source>
        <translation>Möchten Sie wirklich alle Einträge im Papierkorb endgültig löschen?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all the history chanages?</source>
        <translation>Möchten Sie wirklich den gesamten Änderungsverlauf löschen?</translation>
    </message>
    <message>
        <source>Sign Out</source>
        <translation>Abmelden</translation>
    </message>
    <message>
        <source>Clear recent files</source>
        <translation>Zuletzt verwendete Dateien leeren</translation>
    </message>
    <message>
        <source>Do you want to replace the existing file &quot;%s&quot;?</source>
        <translation>Möchten Sie die vorhandene Datei „%s“ ersetzen?</translation>
    </message>
    <message>
        <source>Select a source file to import and its format.</source>
        <translation>Wählen Sie eine zu importierende Quelldatei und ihr Format.</translation>
    </message>
    <message>
        <source>The selected source requires authentification.</source>
        <translation>Die gewählte Quelle erfordert eine Anmeldung.</translation>
    </message>
    <message>
        <source>Click Save to insert the imported passwords into the current file.</source>
        <translation>Klicken Sie auf „Speichern“, um die importierten Passwörter in die aktuelle Datei einzufügen.</translation>
    </message>
    <message>
        <source>Import results:</source>
        <translation>Importergebnis:</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>Speicherorte</translation>
    </message>
    <message>
        <source>Microsoft OneDrive</source>
        <translation>Microsoft OneDrive</translation>
    </message>
    <message>
        <source>About Lockwell</source>
        <translation>Über Lockwell</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <source>New File</source>
        <translation>Neue Datei</translation>
    </message>
    <message>
        <source>Lock All</source>
        <translation>Alle sperren</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Status bar</source>
        <translation>Statusleiste</translation>
    </message>
    <message>
        <source>Online Support</source>
        <translation>Online-Support</translation>
    </message>
    <message>
        <source>Home Page</source>
        <translation>Homepage</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <source>Hide Others</source>
        <translation>Andere ausblenden</translation>
    </message>
    <message>
        <source>Failed to upload &quot;%s&quot;</source>
        <translation>Hochladen von „%s“ fehlgeschlagen</translation>
    </message>
    <message>
        <source>%s copied into Clipboard.</source>
        <translation>%s in die Zwischenablage kopiert.</translation>
    </message>
    <message>
        <source>Do you really want to delete the selected item?</source>
        <translation>Möchten Sie das ausgewählte Element wirklich löschen?</translation>
    </message>
    <message>
        <source>Do you really want to delete all the items?</source>
        <translation>Möchten Sie wirklich alle Elemente löschen?</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Netzwerk</translation>
    </message>
    <message>
        <source>User interface</source>
        <translation>Benutzeroberfläche</translation>
    </message>
    <message>
        <source>Program start</source>
        <translation>Programmstart</translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation>Zwischenablage</translation>
    </message>
    <message>
        <source>Automatic Lock</source>
        <translation>Automatische Sperre</translation>
    </message>
    <message>
        <source>Browser Add-ons</source>
        <translation>Browsererweiterungen</translation>
    </message>
    <message>
        <source>Save and backup</source>
        <translation>Speichern und Sicherung</translation>
    </message>
    <message>
        <source>Working directories</source>
        <translation>Arbeitsverzeichnisse</translation>
    </message>
    <message>
        <source>SSL/TLS Settings</source>
        <translation>SSL/TLS-Einstellungen</translation>
    </message>
    <message>
        <source>Include lowercase letters (a..z)</source>
        <translation>Kleinbuchstaben verwenden (a..z)</translation>
    </message>
    <message>
        <source>Include uppercase letters (A..Z)</source>
        <translation>Großbuchstaben verwenden (A..Z)</translation>
    </message>
    <message>
        <source>Include numbers (0..9)</source>
        <translation>Ziffern verwenden (0..9)</translation>
    </message>
    <message>
        <source>Include special symbols (!, &quot;, §, $, %, &amp;, @, #, etc)</source>
        <translation>Sonderzeichen verwenden (!, &quot;, §, $, %, &amp;, @, # usw.)</translation>
    </message>
    <message>
        <source>Exclude similar-looking characters (1, !, l, O, 0, etc)</source>
        <translation>Ähnlich aussehende Zeichen ausschließen (1, !, l, O, 0 usw.)</translation>
    </message>
    <message>
        <source>Conform the Password Policy</source>
        <translation>Der Passwortrichtlinie entsprechen</translation>
    </message>
    <message>
        <source>Lockwell</source>
        <translation>Lockwell</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Sichern</translation>
    </message>
    <message>
        <source>Synchronize</source>
        <translation>Synchronisieren</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Sperren</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>New folder</source>
        <translation>Neuer Ordner</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Eine Ebene höher</translation>
    </message>
    <message>
        <source>Copy user name to Clipboard</source>
        <translation>Benutzernamen in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Copy password to Clipboard</source>
        <translation>Passwort in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Copy URL to Clipboard</source>
        <translation>URL in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Auto complete mode</source>
        <translation>Automatische Eingabe</translation>
    </message>
    <message>
        <source>Auto complete URL</source>
        <translation>URL automatisch ausfüllen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Encrypted File</source>
        <translation>Verschlüsselte Datei</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation>Zu Favoriten hinzufügen</translation>
    </message>
    <message>
        <source>Remove from Favorites</source>
        <translation>Aus Favoriten entfernen</translation>
    </message>
    <message>
        <source>Auto Complete Mode</source>
        <translation>Automatische Eingabe</translation>
    </message>
    <message>
        <source>Open and fill URL</source>
        <translation>URL öffnen und ausfüllen</translation>
    </message>
    <message>
        <source>Empty Recycle Bin</source>
        <translation>Papierkorb leeren</translation>
    </message>
    <message>
        <source>Restore selected</source>
        <translation>Ausgewählte wiederherstellen</translation>
    </message>
    <message>
        <source>Restore All</source>
        <translation>Alle wiederherstellen</translation>
    </message>
    <message>
        <source>New Password</source>
        <translation>Neues Passwort</translation>
    </message>
    <message>
        <source>New Credit Card</source>
        <translation>Neue Kreditkarte</translation>
    </message>
    <message>
        <source>New Software License</source>
        <translation>Neue Softwarelizenz</translation>
    </message>
    <message>
        <source>New Identity</source>
        <translation>Neue Identität</translation>
    </message>
    <message>
        <source>New Information</source>
        <translation>Neue Information</translation>
    </message>
    <message>
        <source>New EC Card</source>
        <translation>Neue EC-Karte</translation>
    </message>
    <message>
        <source>The database &quot;%s&quot; is on a Lockwell Server, which cannot be synchronized in this version.</source>
        <translation>Die Datenbank „%s“ liegt auf einem Lockwell Server und kann in dieser Version nicht synchronisiert werden.</translation>
    </message>
    <message>
        <source>The database &quot;%s&quot; is not a local file, which cannot be synchronized in this version.</source>
        <translation>Die Datenbank „%s“ ist keine lokale Datei und kann in dieser Version nicht synchronisiert werden.</translation>
    </message>
    <message>
        <source>The database &quot;%s&quot; is not encrypted yet. Please save it first.</source>
        <translation>Die Datenbank „%s“ ist noch nicht verschlüsselt. Bitte speichern Sie sie zuerst.</translation>
    </message>
    <message>
        <source>Do you really want to delete permanently the selected folder?</source>
        <translation>Möchten Sie den ausgewählten Ordner wirklich endgültig löschen?</translation>
    </message>
    <message>
        <source>Source format:</source>
        <translation>Quellformat:</translation>
    </message>
    <message>
        <source>Source file:</source>
        <translation>Quelldatei:</translation>
    </message>
    <message>
        <source>Enter full name of the file to import</source>
        <translation>Vollständigen Namen der zu importierenden Datei eingeben</translation>
    </message>
    <message>
        <source>Target folder:</source>
        <translation>Zielordner:</translation>
    </message>
    <message>
        <source>New Encrypted File</source>
        <translation>Neue verschlüsselte Datei</translation>
    </message>
    <message>
        <source>New Remote Desktop Connection</source>
        <translation>Neue Remotedesktopverbindung</translation>
    </message>
    <message>
        <source>write a new key file</source>
        <translation>eine neue zufällige Schlüsseldatei schreiben</translation>
    </message>
    <message>
        <source>The server sent a malformed packet.</source>
        <translation>Der Server hat ein fehlerhaftes Paket gesendet.</translation>
    </message>
    <message>
        <source>The server sent a packet larger than this program accepts.</source>
        <translation>Der Server hat ein Paket gesendet, das größer ist, als dieses Programm annimmt.</translation>
    </message>
    <message>
        <source>The server sent a packet with an invalid length.</source>
        <translation>Der Server hat ein Paket mit ungültiger Länge gesendet.</translation>
    </message>
    <message>
        <source>Another request to the server is still under way.</source>
        <translation>Eine andere Anfrage an den Server ist noch nicht abgeschlossen.</translation>
    </message>
    <message>
        <source>The connection to the server was closed: %1</source>
        <translation>Die Verbindung zum Server wurde getrennt: %1</translation>
    </message>
    <message>
        <source>The server answered a different request.</source>
        <translation>Der Server hat auf eine andere Anfrage geantwortet.</translation>
    </message>
    <message>
        <source>Unable to login to server! Error: %s</source>
        <translation>Anmelden am Server nicht möglich! Fehler: %s</translation>
    </message>
    <message>
        <source>Unable to retrieve file from server! Server reports: %s</source>
        <translation>Datei konnte nicht vom Server abgerufen werden! Meldung des Servers: %s</translation>
    </message>
    <message>
        <source>Cannot access the item in exclusive mode.</source>
        <translation>Exklusiver Zugriff auf den Eintrag nicht möglich.</translation>
    </message>
    <message>
        <source>The connection to the server was lost.</source>
        <translation>Die Verbindung zum Server wurde unterbrochen.</translation>
    </message>
    <message>
        <source>Operation completed succesfully.</source>
        <translation>Vorgang erfolgreich abgeschlossen.</translation>
    </message>
    <message>
        <source>Not connected to server.</source>
        <translation>Nicht mit dem Server verbunden.</translation>
    </message>
    <message>
        <source>Object not found on server.</source>
        <translation>Objekt wurde auf dem Server nicht gefunden.</translation>
    </message>
    <message>
        <source>Object was locked by different user. Please try again later.</source>
        <translation>Das Objekt wurde von einem anderen Benutzer gesperrt. Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>Access denied.</source>
        <translation>Zugriff verweigert.</translation>
    </message>
    <message>
        <source>Server is not running.</source>
        <translation>Der Server läuft nicht.</translation>
    </message>
    <message>
        <source>Object was corrupted.</source>
        <translation>Das Objekt ist beschädigt.</translation>
    </message>
    <message>
        <source>User already exists.</source>
        <translation>Der Benutzer existiert bereits.</translation>
    </message>
    <message>
        <source>This operation requires Administrator account.</source>
        <translation>Für diesen Vorgang ist ein Administratorkonto erforderlich.</translation>
    </message>
    <message>
        <source>Internal server error.</source>
        <translation>Interner Serverfehler.</translation>
    </message>
    <message>
        <source>Registration error.</source>
        <translation>Registrierungsfehler.</translation>
    </message>
    <message>
        <source>Group already exists.</source>
        <translation>Die Gruppe existiert bereits.</translation>
    </message>
    <message>
        <source>Group is not empty.</source>
        <translation>Die Gruppe ist nicht leer.</translation>
    </message>
    <message>
        <source>The certificate file %1 could not be read.</source>
        <translation>Die Zertifikatsdatei %1 konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Lockwell Server is not available. Please check your connection.</source>
        <translation>Lockwell Server ist nicht erreichbar. Bitte überprüfen Sie Ihre Verbindung.</translation>
    </message>
    <message>
        <source>Error code: %s</source>
        <translation>Fehlercode: %s</translation>
    </message>
    <message>
        <source>The server did not respond in time.</source>
        <translation>Der Server hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>The server did not answer in time. The connection was closed.</source>
        <translation>Der Server hat nicht rechtzeitig geantwortet. Die Verbindung wurde getrennt.</translation>
    </message>
    <message>
        <source>Access to the cloud storage denied.</source>
        <translation>Der Zugriff auf den Cloud-Speicher wurde verweigert.</translation>
    </message>
    <message>
        <source>The cloud storage cannot be used yet: the setting &quot;%1&quot; in the section &quot;%2&quot; of the settings file is empty.</source>
        <translation>Der Cloud-Speicher kann noch nicht verwendet werden: Die Einstellung „%1“ im Abschnitt „%2“ der Einstellungsdatei ist leer.</translation>
    </message>
    <message>
        <source>The sign-in cannot receive the browser&apos;s answer: the port %1 is in use.</source>
        <translation>Die Anmeldung kann die Antwort des Browsers nicht empfangen: Der Port %1 ist belegt.</translation>
    </message>
    <message>
        <source>The sign-in is complete. You can close this page and return to Lockwell.</source>
        <translation>Die Anmeldung ist abgeschlossen. Sie können diese Seite schließen und zu Lockwell zurückkehren.</translation>
    </message>
    <message>
        <source>The web browser could not be opened for the sign-in.</source>
        <translation>Der Webbrowser konnte für die Anmeldung nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The sign-in was cancelled.</source>
        <translation>Die Anmeldung wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Cannot write the file &quot;%1&quot;.</source>
        <translation>Die Datei „%1“ kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The cloud service no longer accepts the sign-in. Please sign in again.</source>
        <translation>Der Cloud-Dienst akzeptiert die Anmeldung nicht mehr. Bitte melden Sie sich erneut an.</translation>
    </message>
    <message>
        <source>Could not connect to the cloud service. Please check your Internet connection.</source>
        <translation>Keine Verbindung zum Cloud-Dienst möglich. Bitte prüfen Sie Ihre Internetverbindung.</translation>
    </message>
    <message>
        <source>The cloud service refused the request: %1</source>
        <translation>Der Cloud-Dienst hat die Anfrage abgelehnt: %1</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; was changed in the cloud store by another device since it was opened here. It was left as it is there; your changes are kept in the local copy.</source>
        <translation>Die Datei „%1“ wurde im Cloud-Speicher von einem anderen Gerät geändert, seit sie hier geöffnet wurde. Sie wurde dort unverändert gelassen; Ihre Änderungen bleiben in der lokalen Kopie erhalten.</translation>
    </message>
    <message>
        <source>Cloud Authentication</source>
        <translation>Cloud-Anmeldung</translation>
    </message>
    <message>
        <source>Sign in to %s in your web browser and allow Lockwell to use it. This window closes when you are done.</source>
        <translation>Melden Sie sich in Ihrem Webbrowser bei %s an und erlauben Sie Lockwell den Zugriff. Dieses Fenster schließt sich, sobald Sie fertig sind.</translation>
    </message>
    <message>
        <source>Lockwell Server Login</source>
        <translation>Anmeldung am Lockwell Server</translation>
    </message>
    <message>
        <source>Use SSL/TLS</source>
        <translation>SSL/TLS verwenden</translation>
    </message>
    <message>
        <source>Activate 2-Factor Authentication</source>
        <translation>Zwei-Faktor-Authentifizierung aktivieren</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>Lockwell Server requires 2-factor authentication to access your account. To enable the feature, open your authenticator app and scan the QR code:</source>
        <translation>Lockwell Server verlangt für den Zugriff auf Ihr Konto die Zwei-Faktor-Authentifizierung. Um sie einzurichten, öffnen Sie Ihre Authenticator-App und scannen Sie den QR-Code:</translation>
    </message>
    <message>
        <source>If you cannot use QR scanner, enter the secret key manually:</source>
        <translation>Wenn Sie keinen QR-Scanner verwenden können, geben Sie den geheimen Schlüssel von Hand ein:</translation>
    </message>
    <message>
        <source>To confirm activation, enter the 6-digit code from the app:</source>
        <translation>Geben Sie zur Bestätigung der Aktivierung den 6-stelligen Code aus der App ein:</translation>
    </message>
    <message>
        <source>2-Factor Authentication</source>
        <translation>Zwei-Faktor-Authentifizierung</translation>
    </message>
    <message>
        <source>Trust this computer</source>
        <translation>Diesem Computer vertrauen</translation>
    </message>
    <message>
        <source>If you cannot receive the code mentioned above, please contact your Administrator of Lockwell Server.</source>
        <translation>Wenn Sie den oben genannten Code nicht erhalten können, wenden Sie sich bitte an den Administrator Ihres Lockwell Servers.</translation>
    </message>
    <message>
        <source>Authentication code:</source>
        <translation>Authentifizierungscode:</translation>
    </message>
    <message>
        <source>Waiting for Lockwell Server</source>
        <translation>Warten auf den Lockwell Server</translation>
    </message>
    <message>
        <source>Connecting to %s</source>
        <translation>Verbindung mit %s wird hergestellt</translation>
    </message>
    <message>
        <source>Error receiving data from the server</source>
        <translation>Fehler beim Empfangen der Daten vom Server</translation>
    </message>
    <message>
        <source>Legitimacy ID</source>
        <translation>Legitimations-ID</translation>
    </message>
    <message>
        <source>Error updating item on server.</source>
        <translation>Fehler beim Aktualisieren des Eintrags auf dem Server.</translation>
    </message>
    <message>
        <source>Error creating item on server.</source>
        <translation>Fehler beim Anlegen des Eintrags auf dem Server.</translation>
    </message>
</context>
</TS>
