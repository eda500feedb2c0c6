<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Lockwell</name>
    <message>
        <source>Auto-complete cannot type into other applications in a Wayland session.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The display does not accept synthetic keyboard and mouse input, so auto-complete cannot type.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-complete needs an X11 display, and none is available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No window of another application was found at the chosen point. Nothing was typed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The chosen window is no longer the one in front. Auto-complete stopped before typing anything more.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open the external key file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File &quot;%1&quot; does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a folder, not a file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a regular file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New master password: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm the master password: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a non-empty master password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The hint cannot contain the master password in open form.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Master password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Master password and key file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Integrated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid file format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This database is protected by a key file: give it with --key-file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Master password: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is not encrypted: it opens with any password. Saving it encrypts it; you are asked for its new master password first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adding of new passwords is disabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modifying of existing passwords is disabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleting of passwords is disabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passwords are read from the terminal, or one line each from standard input (at most %1 bytes each).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;lockwell-cli COMMAND --help&quot; describes a command.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>missing command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The encryption library failed its self-test.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The entry is protected by a second password, and none was given.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough memory to finish the command.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key file of the database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine-readable output (JSON).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>missing argument (expected %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>too many arguments (expected %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1 needs a whole number from %2 to %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown class &quot;%1&quot;; one of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes. Other users can read the command line in the process list: use --notes-stdin for anything secret.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read the notes from standard input: everything after the password lines, up to its end (Ctrl-D on a terminal).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entry class (&quot;Password&quot;, &quot;Credit Card&quot;, ... or its number).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate the password (see the generator options).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate to the database&apos;s password policy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes (end with Ctrl-D on a line of its own):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password for &quot;%1&quot;: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeat the password: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--policy goes with --generate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--notes and --notes-stdin exclude each other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add an entry at a path (its folder must exist). The password is read from the terminal (or one line of standard input) unless it is generated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave the password empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change an entry&apos;s values; --password asks for a new password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ask for a new password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--password and --generate exclude each other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the name must not be empty nor contain &quot;/&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a folder has only a name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a folder (its parent must exist unless -p is given).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create missing parent folders too.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the folder path is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No entry &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a folder name must not be empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move an entry or a folder with its contents to the trash.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move an entry or folder into another folder (&quot;/&quot; for the top level).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; already exists in the target folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A folder cannot be moved into itself.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The hint is %1 characters long; it may have at most %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file name must end in .lwke (container) or .lwkd (document)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a new database: a container (.lwke) or a document (.lwkd).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protect with this key file too (created when it does not exist).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No master password: the key file alone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced encryption: PBKDF2 and AES-CBC (the default).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The older encryption instead: the LMD digest and AES-ECB (weaker; for older readers).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PBKDF2 iterations (default: measured on this machine so that deriving the key takes about half a second, at least %L1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password hint (stored in the clear, at most %1 characters).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--no-password needs --key-file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--advanced and --no-advanced exclude each other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--iterations goes with advanced encryption</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File &quot;%1&quot; already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change the master password and/or the key file; stored documents of a container are encrypted again under the new key.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protect with this key file from now on (created when it does not exist).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No key file from now on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No master password from now on: the key file alone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New password hint (at most %1 characters).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--new-key-file and --remove-key-file exclude each other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a database needs a master password or a key file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--no-password needs a key file (--new-key-file)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print new random passwords.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How many passwords (default 1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Follow the password policy of this database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write a new random key file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace an existing file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the portable file must end in .lwkx (encrypted) or .xml (clear)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is left out: it is protected by a second password, and none was given.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export to a portable document: .lwkx under an export password, or .xml in the clear (every secret readable). Entries under a second password ask for it after the export password; one whose second password is not given is left out with a warning.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export only this folder (with its subfolders).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export password: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeat the export password: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a non-empty password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import the entries of a portable document (.lwkx asks for its password, .xml is clear) into a folder of their own. Names taken in that folder get a number, fingerprints already in use new ones.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import into this folder, created when it does not exist (by default a new folder at the top level named after the imported file).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import password: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file holds no entries; nothing was imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entries added to &quot;%1&quot;: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Names that were taken and got a number: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the clear header of a database (no password needed).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File type:      %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Authentication: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encryption:     %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key derivation: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PBKDF2, %1 iterations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hint:           %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comments:       %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List a folder (the top level by default); folders end in &quot;/&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List the folders below as well.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show fingerprint and class as well.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List the trash (with where each entry came from).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show an entry (path or fingerprint); secret values stay hidden unless asked for.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the password, hidden fields and TANs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fingerprint:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Children:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Class:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URL:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Created:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modified:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expires:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fields:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TANs:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (used)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attachments:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find entries whose name, user name, URL, notes or field values contain TERM (letter case ignored).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name must not be empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password length (%1 to %2, default %3).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No lower-case letters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No upper-case letters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No digits.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No special characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow characters that look alike (0 O 1 l I ...).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The generator options allow no character.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password is longer than %1 bytes and was not used.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password is not valid UTF-8 text.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No password was given (standard input has ended).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The entered passwords do not match.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The text on standard input is not valid UTF-8.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second password for &quot;%1&quot;: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Base64 Character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The AES cipher is not available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The AES cipher failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The secure random source failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. Error: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving the file is disabled by the Lockwell Server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot save file &quot;%1&quot;. Error: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is not a database container.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown KDF type.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; was changed by another program after it was opened here; it was not saved, so that the other change is not lost. Open it again or synchronise it to keep both changes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid data format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown or not supported data format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incorrect file format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synchronization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%s: %d changes to the file have been applied.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No changes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom icons added: %d</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not access file &quot;%s&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password must be at least %1 characters long.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password must contain at least one uppercase letter.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password must contain at least one lowercase letter.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password must contain at least one number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password must contain at least one special symbol.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Poor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Good</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Excellent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The compressed data expands beyond the size limit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The header of the database does not end within %1 MiB.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folders of the database are nested more than %1 levels deep.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database uses an unknown authentication type (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database uses an unknown encryption type (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database asks for %1 key derivation iterations; at most %2 are allowed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The backup server setting of the database cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database holds more entries than a file of its size can (%1 so far). The file is damaged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is read-only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write the document.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Credit Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Software License</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Identity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EC Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encrypted Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote Desktop Connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PuTTy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TeamViewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medium</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB Storage Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internet Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lockwell Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read the file &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write the file &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create the folder &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The transfer was cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server refused to switch to TLS: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The TLS connection failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server&apos;s certificate could not be verified: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection to the server failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not read the certificate file &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active mode is not available with TLS; choose passive mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection to the server failed: only %1 of %2 bytes arrived.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; was changed on the server by someone else since it was opened. It was left as it is there; your changes are kept in the local copy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A browser add-on asks to use Lockwell:

%s

Allow it to look up, fill in and store passwords? Allow only an add-on you have installed yourself.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The user name is on the clipboard. Click OK to copy the password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy the user name and the password to the clipboard instead?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clipboard will be cleared in %d seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clipboard cleared.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Never</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%d objects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TANs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom fields</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reveal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%s (%s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contains %d objects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password Databases (*.lwke)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup Files (*.bckd)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lockwell Databases (*.lwke *.lwkd)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Portable Password Files (*.lwkx)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Lockwell Files (*.lwke *.lwkd *.lwkx *.bckd *.bckx)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modified: %s; Size: %f KB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modified: %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recycle Bin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home page:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Support:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add new entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add or update password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Would you like to update the existing password entry?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Would you like to add a new password entry?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error creating item on server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error locking item on server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attention: During this operation your passwords and other confidentional data might be exported in unprotected form!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Master password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The entered password is incorrect. Please try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second Password Required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To continue, enter the corresponding Second Password.  If you do not know the password, please contact a responsible person.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the second password for this entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel (Esc)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To complete a form, place the mouse pointer exactly on the first input field and click.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-Complete Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Master password and external key file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External key file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not load the external key file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid external key file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid credentials.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The description cannot contain the master password in open form.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change authentication settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Authentication:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Old master password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter external key file name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Old key file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New master password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re-enter master password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm new password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New key file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced encryption</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hint:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you really want to delete permanently the selected items?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reason:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-Complete Sequence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enters &quot;%s&quot; into the target edit box</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom Fields</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Additional</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add new %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Document:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default folder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path on disk:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save to disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load from disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comments:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Read-Only]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not load the document from the database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open file &quot;%s&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot save file &quot;%s&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a non-empty name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This sign is not allowed in field names!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field &quot;%s&quot; already exists!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add new custom field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit custom field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visible in popup menus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Wizard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to overwrite the existing file %s?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The authentication settings were not changed: the database still opens as before.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last modified:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contains:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Security</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom icons:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignored websites:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recycle Bin:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep passwords history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use compression to reduce the Database size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%f KB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 folders; %2 passwords (%3 expired)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2 KB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 objects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the chosen database, or choose one elsewhere</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drive:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you really want to delete the selected file?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you really want to clear the recent files list?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add new folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folders:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%d (Expired: %d)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passwords:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a non-empty description.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Wizard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key file </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%d entries have been imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FTP (Standard)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FTPS (Implicit TLS/SSL)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FTPES (Explicit TLS/SSL)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remember password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protocol:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Host:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Lockwell Files (*.lwke *.lwkd *.lwkx *.bckd *.bckx *.lwk8 *.lwk7 *.lwk6)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import password file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a non-empty file name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a file name without folders.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File &quot;%s&quot; already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The hint may hold at most %d characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Password File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter new file name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database &quot;%s&quot; is stored without encryption. Choose the master password it is encrypted with when it is saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Command line parameters:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-Complete Sequences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-complete sequence:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use a Second Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Second Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TAN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attachments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extract</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size: %f KB; Modified: %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Second Password is used to prevent uncontrolled access to sensitive information of this Entry. If you remove your Second Password, this Entry will be accessible in normal mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attachments not supported on the Server anymore!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please replace them with the new entry type &quot;Document&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add attachment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note: This attachment is too big.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please use the new type &quot;Document&quot; to store this file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extract attachment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The attachment has been saved as file &quot;%s&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note, that the extracted file will remain on disk in unprotected form!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do not forget to delete the file from disk when you finish using it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you really want to delete the original file &quot;%s&quot; from disk?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Theme:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open last used password file on startup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Store list of recent files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete sensitive data from the Clipboard after:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When the program is inactive for:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add-ons allowed to use Lockwell:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto save password file on every change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a backup copy on file saving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a backup copy on file opening</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of stored backup copies:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backups:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use SSL/TLS connection to Lockwell Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password Generator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click Generate to create a new password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password length:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter the current password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a non-empty new password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The entered new passwords do not coincide.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Second Password protects the password and the custom fields of this entry. It is asked for before they are shown, copied or used.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep this password in a safe place: without it the protected values of the entry cannot be read again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Which password entry would you like to use?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Locked]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synchronize Password Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Both the files must be loaded into Lockwell. Click here to open another file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The 1st File:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the 2nd File:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The files are synchronized.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syncronize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neither file has been changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synchronization Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save report...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another unused TAN with the same number already exists. Continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another unused TAN with the same value already exists. Continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add new TAN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit TAN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TAN:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BEN:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Used:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not connect to %s:%d</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not access the remote file &quot;%s&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key files (*.kyf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key file (*.kyf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File &quot;%s&quot; already exists. Do you want to replace it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No databases here yet: create one with New, or open one from another folder with Open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forgot your password? Click here to get a hint.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter path to an existing key file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening databases is not available in this version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database &quot;%s&quot; is not encrypted: it opens with any password. A master password is asked for when it is saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current file was modified. Do you want to save changes?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entries of this kind cannot be created here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passwords exported to %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error importing passwords on server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign in to access files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attributes: %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strength: %s (%d bits)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database &quot;%s&quot; is locked. Please unlock it first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use TAN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to convert your file to LWKE database?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database &quot;%s&quot; has been succesfully converted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you really want to delete permanently the %d items?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moving of entries from one file to another is not allowed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please use the Copy function.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lockwell XML Format (*.xml)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lockwell LWKX Format (*.lwkx)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lockwell LWKD Format (*.lwkd)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>create a new database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>show the clear header of a database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>list a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>show an entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>find entries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>add an entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>change an entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>create a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>move an entry or folder to the trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>move an entry or folder to another folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>change the master password or key file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>export to a portable document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>import a portable document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>generate passwords</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: lockwell-cli COMMAND [options] [arguments]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try &apos;lockwell-cli --help&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try &apos;lockwell-cli %1 --help&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: lockwell-cli %1 [options] %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Private</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home Banking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;+ Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add +&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;&lt; Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update &gt;&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%s&quot; is no database container, which documents need.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%s&quot; is no database container and holds no document.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The document is missing from &quot;%s&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Added:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updated:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleted:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folders added:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not synchronized:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Card type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Card holder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Card number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expires on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Security code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service phone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Additional code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PIN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Registered name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>License key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Additional key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download protected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Purchase date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Order number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Company</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Street</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>City</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State (Province)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Country</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Website</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Birth date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fax</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>House number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account owner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bank code number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bank name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BIC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IBAN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This feature is disabled by the Lockwell Server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access to the entry is disabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading of passwords is disabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printing of passwords is disabled by the Lockwell Server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export of passwords is disabled by the Lockwell Server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>German</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show checkboxes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last modified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last accessed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passwords</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default URI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expires</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dropbox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Google Drive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OneDrive / OneDrive for Business</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Box</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FTP Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enterprise Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HiDrive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning: this program is protected by copyright law. Unauthorised copying or distribution of this program, or of any part of it, may be prosecuted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copyright (C) the Lockwell developers. All rights reserved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The description may hold at most %d characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step 1 of 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step 2 of 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step 3 of 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter your current master password and/or key file name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specify how the password file should be protected from now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter description of the file and hint password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100 ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>500 ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 sec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5 sec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10 sec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>30 sec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step 1 of 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step 2 of 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click Close to exit the Wizard.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Target file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter full name of the target file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export passwords:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export results:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete all the custom icon?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete all the attachments?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete permanently all the entries from Recycle Bin?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete all the history chanages?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear recent files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to replace the existing file &quot;%s&quot;?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a source file to import and its format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The selected source requires authentification.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click Save to insert the imported passwords into the current file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import results:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Storage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Microsoft OneDrive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Lockwell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Online Support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Others</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to upload &quot;%s&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%s copied into Clipboard.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you really want to delete the selected item?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you really want to delete all the items?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User interface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic Lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browser Add-ons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save and backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Working directories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSL/TLS Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include lowercase letters (a..z)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include uppercase letters (A..Z)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include numbers (0..9)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include special symbols (!, &quot;, §, $, %, &amp;, @, #, etc)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exclude similar-looking characters (1, !, l, O, 0, etc)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conform the Password Policy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lockwell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synchronize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy user name to Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy password to Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy URL to Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto complete mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto complete URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encrypted File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove from Favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Complete Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open and fill URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty Recycle Bin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Credit Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Software License</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Identity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New EC Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database &quot;%s&quot; is on a Lockwell Server, which cannot be synchronized in this version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database &quot;%s&quot; is not a local file, which cannot be synchronized in this version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database &quot;%s&quot; is not encrypted yet. Please save it first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you really want to delete permanently the selected folder?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
