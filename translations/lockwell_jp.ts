<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>Lockwell</name>
    <message>
        <source>Auto-complete cannot type into other applications in a Wayland session.</source>
        <translation>Wayland セッションでは、自動入力で他のアプリケーションに入力することはできません。</translation>
    </message>
    <message>
        <source>The display does not accept synthetic keyboard and mouse input, so auto-complete cannot type.</source>
        <translation>ディスプレイが合成されたキーボードやマウスの入力を受け付けないため、自動入力で入力できません。</translation>
    </message>
    <message>
        <source>Auto-complete needs an X11 display, and none is available.</source>
        <translation>自動入力には X11 ディスプレイが必要ですが、利用できません。</translation>
    </message>
    <message>
        <source>No window of another application was found at the chosen point. Nothing was typed.</source>
        <translation>指定した位置に他のアプリケーションのウィンドウが見つかりませんでした。何も入力していません。</translation>
    </message>
    <message>
        <source>The chosen window is no longer the one in front. Auto-complete stopped before typing anything more.</source>
        <translation>選択したウィンドウが最前面ではなくなりました。自動入力はそれ以上入力せずに停止しました。</translation>
    </message>
    <message>
        <source>Cannot open the external key file.</source>
        <translation>外部キーファイルを開けません。</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; does not exist.</source>
        <translation>ファイル「%1」は存在しません。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a folder, not a file.</source>
        <translation>「%1」はファイルではなくフォルダーです。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a regular file.</source>
        <translation>「%1」は通常のファイルではありません。</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;: %2.</source>
        <translation>ファイル「%1」を読み取れません: %2。</translation>
    </message>
    <message>
        <source>New master password: </source>
        <translation>新しいマスターパスワード: </translation>
    </message>
    <message>
        <source>Confirm the master password: </source>
        <translation>マスターパスワードの確認: </translation>
    </message>
    <message>
        <source>Please enter a non-empty master password.</source>
        <translation>マスターパスワードを入力してください。</translation>
    </message>
    <message>
        <source>The hint cannot contain the master password in open form.</source>
        <translation>ヒントにマスターパスワードをそのまま含めることはできません。</translation>
    </message>
    <message>
        <source>Master password</source>
        <translation>マスターパスワード</translation>
    </message>
    <message>
        <source>Master password and key file</source>
        <translation>マスターパスワードとキーファイル</translation>
    </message>
    <message>
        <source>Key file</source>
        <translation>キーファイル</translation>
    </message>
    <message>
        <source>Integrated</source>
        <translation>統合認証</translation>
    </message>
    <message>
        <source>Invalid file format.</source>
        <translation>ファイル形式が無効です。</translation>
    </message>
    <message>
        <source>This database is protected by a key file: give it with --key-file.</source>
        <translation>このデータベースはキーファイルで保護されています。--key-file で指定してください。</translation>
    </message>
    <message>
        <source>Master password: </source>
        <translation>マスターパスワード: </translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is not encrypted: it opens with any password. Saving it encrypts it; you are asked for its new master password first.</source>
        <translation>ファイル「%1」は暗号化されていないため、どのパスワードでも開けます。保存すると暗号化されます。その前に新しいマスターパスワードを尋ねます。</translation>
    </message>
    <message>
        <source>Adding of new passwords is disabled.</source>
        <translation>新しいパスワードの追加は無効になっています。</translation>
    </message>
    <message>
        <source>Modifying of existing passwords is disabled.</source>
        <translation>既存のパスワードの変更は無効になっています。</translation>
    </message>
    <message>
        <source>Deleting of passwords is disabled.</source>
        <translation>パスワードの削除は無効になっています。</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>コマンド:</translation>
    </message>
    <message>
        <source>Passwords are read from the terminal, or one line each from standard input (at most %1 bytes each).</source>
        <translation>パスワードは端末から、または標準入力から 1 行ずつ読み取ります（それぞれ最大 %1 バイト）。</translation>
    </message>
    <message>
        <source>&quot;lockwell-cli COMMAND --help&quot; describes a command.</source>
        <translation>「lockwell-cli COMMAND --help」で各コマンドの説明を表示します。</translation>
    </message>
    <message>
        <source>missing command</source>
        <translation>コマンドが指定されていません</translation>
    </message>
    <message>
        <source>The encryption library failed its self-test.</source>
        <translation>暗号化ライブラリの自己診断に失敗しました。</translation>
    </message>
    <message>
        <source>The entry is protected by a second password, and none was given.</source>
        <translation>エントリはセカンドパスワードで保護されていますが、入力されませんでした。</translation>
    </message>
    <message>
        <source>Not enough memory to finish the command.</source>
        <translation>コマンドを完了するためのメモリが不足しています。</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>不明なコマンド「%1」</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>このヘルプを表示します。</translation>
    </message>
    <message>
        <source>Key file of the database.</source>
        <translation>データベースのキーファイル。</translation>
    </message>
    <message>
        <source>Machine-readable output (JSON).</source>
        <translation>機械処理用の出力（JSON）。</translation>
    </message>
    <message>
        <source>missing argument (expected %1)</source>
        <translation>引数が不足しています（%1 が必要です）</translation>
    </message>
    <message>
        <source>too many arguments (expected %1)</source>
        <translation>引数が多すぎます（%1 が必要です）</translation>
    </message>
    <message>
        <source>--%1 needs a whole number from %2 to %3</source>
        <translation>--%1 には %2 から %3 までの整数を指定してください</translation>
    </message>
    <message>
        <source>unknown class &quot;%1&quot;; one of %2</source>
        <translation>不明な種類「%1」です。%2 のいずれかを指定してください</translation>
    </message>
    <message>
        <source>User name.</source>
        <translation>ユーザー名。</translation>
    </message>
    <message>
        <source>Address.</source>
        <translation>アドレス。</translation>
    </message>
    <message>
        <source>Notes. Other users can read the command line in the process list: use --notes-stdin for anything secret.</source>
        <translation>メモ。コマンドラインはプロセス一覧から他のユーザーにも読み取られます。秘密の内容には --notes-stdin を使用してください。</translation>
    </message>
    <message>
        <source>Read the notes from standard input: everything after the password lines, up to its end (Ctrl-D on a terminal).</source>
        <translation>メモを標準入力から読み取ります。パスワードの行より後ろ、入力の終わり（端末では Ctrl-D）までのすべてです。</translation>
    </message>
    <message>
        <source>Entry class (&quot;Password&quot;, &quot;Credit Card&quot;, ... or its number).</source>
        <translation>エントリの種類（&quot;Password&quot;、&quot;Credit Card&quot; などの名前またはその番号）。</translation>
    </message>
    <message>
        <source>Generate the password (see the generator options).</source>
        <translation>パスワードを生成します（生成オプションを参照）。</translation>
    </message>
    <message>
        <source>Generate to the database&apos;s password policy.</source>
        <translation>データベースのパスワードポリシーに従って生成します。</translation>
    </message>
    <message>
        <source>Notes (end with Ctrl-D on a line of its own):</source>
        <translation>メモ（単独の行で Ctrl-D を押すと終了します）:</translation>
    </message>
    <message>
        <source>Password for &quot;%1&quot;: </source>
        <translation>「%1」のパスワード: </translation>
    </message>
    <message>
        <source>Repeat the password: </source>
        <translation>パスワードの再入力: </translation>
    </message>
    <message>
        <source>--policy goes with --generate</source>
        <translation>--policy は --generate と組み合わせて使用します</translation>
    </message>
    <message>
        <source>--notes and --notes-stdin exclude each other</source>
        <translation>--notes と --notes-stdin は同時に指定できません</translation>
    </message>
    <message>
        <source>Add an entry at a path (its folder must exist). The password is read from the terminal (or one line of standard input) unless it is generated.</source>
        <translation>指定したパスにエントリを追加します（フォルダーが存在している必要があります）。パスワードは、生成する場合を除き、端末（または標準入力の 1 行）から読み取ります。</translation>
    </message>
    <message>
        <source>Leave the password empty.</source>
        <translation>パスワードを空のままにします。</translation>
    </message>
    <message>
        <source>Change an entry&apos;s values; --password asks for a new password.</source>
        <translation>エントリの値を変更します。--password を指定すると新しいパスワードを尋ねます。</translation>
    </message>
    <message>
        <source>Ask for a new password.</source>
        <translation>新しいパスワードを尋ねます。</translation>
    </message>
    <message>
        <source>New name.</source>
        <translation>新しい名前。</translation>
    </message>
    <message>
        <source>--password and --generate exclude each other</source>
        <translation>--password と --generate は同時に指定できません</translation>
    </message>
    <message>
        <source>the name must not be empty nor contain &quot;/&quot;</source>
        <translation>名前は空にできず、「/」を含めることもできません</translation>
    </message>
    <message>
        <source>&quot;%1&quot; already exists.</source>
        <translation>「%1」は既に存在します。</translation>
    </message>
    <message>
        <source>a folder has only a name</source>
        <translation>フォルダーには名前しかありません</translation>
    </message>
    <message>
        <source>Create a folder (its parent must exist unless -p is given).</source>
        <translation>フォルダーを作成します（-p を指定しない場合、親フォルダーが存在している必要があります）。</translation>
    </message>
    <message>
        <source>Create missing parent folders too.</source>
        <translation>存在しない親フォルダーも作成します。</translation>
    </message>
    <message>
        <source>the folder path is empty</source>
        <translation>フォルダーのパスが空です</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no folder.</source>
        <translation>「%1」はフォルダーではありません。</translation>
    </message>
    <message>
        <source>No entry &quot;%1&quot;.</source>
        <translation>エントリ「%1」はありません。</translation>
    </message>
    <message>
        <source>a folder name must not be empty</source>
        <translation>フォルダー名を空にすることはできません</translation>
    </message>
    <message>
        <source>Move an entry or a folder with its contents to the trash.</source>
        <translation>エントリ、またはフォルダーとその内容をごみ箱に移動します。</translation>
    </message>
    <message>
        <source>Move an entry or folder into another folder (&quot;/&quot; for the top level).</source>
        <translation>エントリまたはフォルダーを別のフォルダーに移動します（最上位は「/」）。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; already exists in the target folder.</source>
        <translation>「%1」は移動先のフォルダーに既に存在します。</translation>
    </message>
    <message>
        <source>A folder cannot be moved into itself.</source>
        <translation>フォルダーをそれ自身の中に移動することはできません。</translation>
    </message>
    <message>
        <source>The hint is %1 characters long; it may have at most %2.</source>
        <translation>ヒントは %1 文字ですが、%2 文字以内にする必要があります。</translation>
    </message>
    <message>
        <source>the file name must end in .lwke (container) or .lwkd (document)</source>
        <translation>ファイル名の末尾は .lwke（コンテナー）または .lwkd（ドキュメント）にしてください</translation>
    </message>
    <message>
        <source>Create a new database: a container (.lwke) or a document (.lwkd).</source>
        <translation>新しいデータベースを作成します: コンテナー（.lwke）またはドキュメント（.lwkd）。</translation>
    </message>
    <message>
        <source>Protect with this key file too (created when it does not exist).</source>
        <translation>このキーファイルでも保護します（存在しない場合は作成します）。</translation>
    </message>
    <message>
        <source>No master password: the key file alone.</source>
        <translation>マスターパスワードなし: キーファイルのみを使用します。</translation>
    </message>
    <message>
        <source>Advanced encryption: PBKDF2 and AES-CBC (the default).</source>
        <translation>高度な暗号化: PBKDF2 と AES-CBC（既定）。</translation>
    </message>
    <message>
        <source>The older encryption instead: the LMD digest and AES-ECB (weaker; for older readers).</source>
        <translation>代わりに以前の暗号化を使用します: LMD ダイジェストと AES-ECB（強度が低く、古いバージョンでの読み込み用）。</translation>
    </message>
    <message>
        <source>PBKDF2 iterations (default: measured on this machine so that deriving the key takes about half a second, at least %L1).</source>
        <translation>PBKDF2 の反復回数（既定: 鍵の導出に約 0.5 秒かかるようにこのコンピューターで測定した値、最低 %L1）。</translation>
    </message>
    <message>
        <source>Password hint (stored in the clear, at most %1 characters).</source>
        <translation>パスワードのヒント（暗号化されずに保存されます。%1 文字以内）。</translation>
    </message>
    <message>
        <source>--no-password needs --key-file</source>
        <translation>--no-password には --key-file が必要です</translation>
    </message>
    <message>
        <source>--advanced and --no-advanced exclude each other</source>
        <translation>--advanced と --no-advanced は同時に指定できません</translation>
    </message>
    <message>
        <source>--iterations goes with advanced encryption</source>
        <translation>--iterations は高度な暗号化と組み合わせて使用します</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; already exists.</source>
        <translation>ファイル「%1」は既に存在します。</translation>
    </message>
    <message>
        <source>Change the master password and/or the key file; stored documents of a container are encrypted again under the new key.</source>
        <translation>マスターパスワードとキーファイルの一方または両方を変更します。コンテナーに保存されたドキュメントは新しい鍵で暗号化し直されます。</translation>
    </message>
    <message>
        <source>Protect with this key file from now on (created when it does not exist).</source>
        <translation>今後はこのキーファイルで保護します（存在しない場合は作成します）。</translation>
    </message>
    <message>
        <source>No key file from now on.</source>
        <translation>今後はキーファイルを使用しません。</translation>
    </message>
    <message>
        <source>No master password from now on: the key file alone.</source>
        <translation>今後はマスターパスワードを使用せず、キーファイルのみを使用します。</translation>
    </message>
    <message>
        <source>New password hint (at most %1 characters).</source>
        <translation>新しいパスワードのヒント（%1 文字以内）。</translation>
    </message>
    <message>
        <source>--new-key-file and --remove-key-file exclude each other</source>
        <translation>--new-key-file と --remove-key-file は同時に指定できません</translation>
    </message>
    <message>
        <source>a database needs a master password or a key file</source>
        <translation>データベースにはマスターパスワードまたはキーファイルが必要です</translation>
    </message>
    <message>
        <source>--no-password needs a key file (--new-key-file)</source>
        <translation>--no-password にはキーファイル（--new-key-file）が必要です</translation>
    </message>
    <message>
        <source>Print new random passwords.</source>
        <translation>新しいランダムなパスワードを出力します。</translation>
    </message>
    <message>
        <source>How many passwords (default 1).</source>
        <translation>生成するパスワードの数（既定は 1）。</translation>
    </message>
    <message>
        <source>Follow the password policy of this database.</source>
        <translation>このデータベースのパスワードポリシーに従います。</translation>
    </message>
    <message>
        <source>Write a new random key file.</source>
        <translation>新しいランダムなキーファイルを書き出します。</translation>
    </message>
    <message>
        <source>Replace an existing file.</source>
        <translation>既存のファイルを置き換えます。</translation>
    </message>
    <message>
        <source>the portable file must end in .lwkx (encrypted) or .xml (clear)</source>
        <translation>ポータブルファイルの末尾は .lwkx（暗号化）または .xml（平文）にしてください</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is left out: it is protected by a second password, and none was given.</source>
        <translation>「%1」は除外されました。セカンドパスワードで保護されていますが、入力されませんでした。</translation>
    </message>
    <message>
        <source>Export to a portable document: .lwkx under an export password, or .xml in the clear (every secret readable). Entries under a second password ask for it after the export password; one whose second password is not given is left out with a warning.</source>
        <translation>ポータブル形式のドキュメントにエクスポートします: エクスポート用パスワードで保護した .lwkx、または平文の .xml（すべての秘密情報が読み取れます）。セカンドパスワードで保護されたエントリについては、エクスポート用パスワードの後にそのパスワードを尋ねます。セカンドパスワードが入力されなかったエントリは、警告を表示して除外します。</translation>
    </message>
    <message>
        <source>Export only this folder (with its subfolders).</source>
        <translation>このフォルダー（サブフォルダーを含む）だけをエクスポートします。</translation>
    </message>
    <message>
        <source>Export password: </source>
        <translation>エクスポート用パスワード: </translation>
    </message>
    <message>
        <source>Repeat the export password: </source>
        <translation>エクスポート用パスワードの再入力: </translation>
    </message>
    <message>
        <source>Please enter a non-empty password.</source>
        <translation>パスワードを入力してください。</translation>
    </message>
    <message>
        <source>Import the entries of a portable document (.lwkx asks for its password, .xml is clear) into a folder of their own. Names taken in that folder get a number, fingerprints already in use new ones.</source>
        <translation>ポータブル形式のドキュメント（.lwkx はパスワードを尋ねます。.xml は平文です）のエントリを専用のフォルダーにインポートします。そのフォルダーで既に使われている名前には番号を付け、既に使われているフィンガープリントは新しくします。</translation>
    </message>
    <message>
        <source>Import into this folder, created when it does not exist (by default a new folder at the top level named after the imported file).</source>
        <translation>このフォルダーにインポートします。存在しない場合は作成します（既定では、インポートするファイルの名前を付けた新しいフォルダーを最上位に作成します）。</translation>
    </message>
    <message>
        <source>Imported</source>
        <translation>インポート</translation>
    </message>
    <message>
        <source>Import password: </source>
        <translation>インポート用パスワード: </translation>
    </message>
    <message>
        <source>The file holds no entries; nothing was imported.</source>
        <translation>ファイルにエントリがないため、何もインポートしませんでした。</translation>
    </message>
    <message>
        <source>Entries added to &quot;%1&quot;: %2.</source>
        <translation>「%1」に追加したエントリ: %2。</translation>
    </message>
    <message>
        <source>Names that were taken and got a number: %1.</source>
        <translation>既に使われていたため番号を付けた名前: %1。</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>不明</translation>
    </message>
    <message>
        <source>Show the clear header of a database (no password needed).</source>
        <translation>データベースの暗号化されていないヘッダーを表示します（パスワードは不要です）。</translation>
    </message>
    <message>
        <source>File type:      %1</source>
        <translation>ファイルの種類: %1</translation>
    </message>
    <message>
        <source>Authentication: %1</source>
        <translation>認証:           %1</translation>
    </message>
    <message>
        <source>Encryption:     %1</source>
        <translation>暗号化:         %1</translation>
    </message>
    <message>
        <source>Key derivation: %1</source>
        <translation>鍵導出:         %1</translation>
    </message>
    <message>
        <source>PBKDF2, %1 iterations</source>
        <translation>PBKDF2、反復回数 %1</translation>
    </message>
    <message>
        <source>Hint:           %1</source>
        <translation>ヒント:         %1</translation>
    </message>
    <message>
        <source>Comments:       %1</source>
        <translation>コメント:       %1</translation>
    </message>
    <message>
        <source>List a folder (the top level by default); folders end in &quot;/&quot;.</source>
        <translation>フォルダーの内容を一覧表示します（既定は最上位）。フォルダー名の末尾には「/」が付きます。</translation>
    </message>
    <message>
        <source>List the folders below as well.</source>
        <translation>下位のフォルダーも一覧表示します。</translation>
    </message>
    <message>
        <source>Show fingerprint and class as well.</source>
        <translation>フィンガープリントと種類も表示します。</translation>
    </message>
    <message>
        <source>List the trash (with where each entry came from).</source>
        <translation>ごみ箱の内容を一覧表示します（各エントリの元の場所も表示します）。</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>フォルダー</translation>
    </message>
    <message>
        <source>Show an entry (path or fingerprint); secret values stay hidden unless asked for.</source>
        <translation>エントリ（パスまたはフィンガープリントで指定）を表示します。秘密の値は、指定しない限り表示しません。</translation>
    </message>
    <message>
        <source>Show the password, hidden fields and TANs.</source>
        <translation>パスワード、非表示のフィールド、TAN を表示します。</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>名前:</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>パス:</translation>
    </message>
    <message>
        <source>Fingerprint:</source>
        <translation>フィンガープリント:</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>種類:</translation>
    </message>
    <message>
        <source>Children:</source>
        <translation>含まれる項目:</translation>
    </message>
    <message>
        <source>Class:</source>
        <translation>種類:</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>ユーザー名:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>パスワード:</translation>
    </message>
    <message>
        <source>URL:</source>
        <translation>URL:</translation>
    </message>
    <message>
        <source>Created:</source>
        <translation>作成日時:</translation>
    </message>
    <message>
        <source>Modified:</source>
        <translation>更新日時:</translation>
    </message>
    <message>
        <source>Expires:</source>
        <translation>有効期限:</translation>
    </message>
    <message>
        <source>Notes:</source>
        <translation>メモ:</translation>
    </message>
    <message>
        <source>Fields:</source>
        <translation>フィールド:</translation>
    </message>
    <message>
        <source>TANs:</source>
        <translation>TAN:</translation>
    </message>
    <message>
        <source> (used)</source>
        <translation>（使用済み）</translation>
    </message>
    <message>
        <source>Attachments:</source>
        <translation>添付ファイル:</translation>
    </message>
    <message>
        <source>Find entries whose name, user name, URL, notes or field values contain TERM (letter case ignored).</source>
        <translation>名前、ユーザー名、URL、メモ、フィールドの値に TERM を含むエントリを検索します（大文字と小文字は区別しません）。</translation>
    </message>
    <message>
        <source>The name must not be empty.</source>
        <translation>名前を空にすることはできません。</translation>
    </message>
    <message>
        <source>Password length (%1 to %2, default %3).</source>
        <translation>パスワードの長さ（%1～%2、既定は %3）。</translation>
    </message>
    <message>
        <source>No lower-case letters.</source>
        <translation>小文字を使用しません。</translation>
    </message>
    <message>
        <source>No upper-case letters.</source>
        <translation>大文字を使用しません。</translation>
    </message>
    <message>
        <source>No digits.</source>
        <translation>数字を使用しません。</translation>
    </message>
    <message>
        <source>No special characters.</source>
        <translation>記号を使用しません。</translation>
    </message>
    <message>
        <source>Allow characters that look alike (0 O 1 l I ...).</source>
        <translation>見分けにくい文字（0 O 1 l I など）を許可します。</translation>
    </message>
    <message>
        <source>The generator options allow no character.</source>
        <translation>生成オプションで使用できる文字がありません。</translation>
    </message>
    <message>
        <source>The password is longer than %1 bytes and was not used.</source>
        <translation>パスワードが %1 バイトを超えているため、使用しませんでした。</translation>
    </message>
    <message>
        <source>The password is not valid UTF-8 text.</source>
        <translation>パスワードが有効な UTF-8 テキストではありません。</translation>
    </message>
    <message>
        <source>No password was given (standard input has ended).</source>
        <translation>パスワードが入力されませんでした（標準入力が終了しました）。</translation>
    </message>
    <message>
        <source>The entered passwords do not match.</source>
        <translation>入力されたパスワードが一致しません。</translation>
    </message>
    <message>
        <source>The text on standard input is not valid UTF-8.</source>
        <translation>標準入力のテキストが有効な UTF-8 ではありません。</translation>
    </message>
    <message>
        <source>Second password for &quot;%1&quot;: </source>
        <translation>「%1」のセカンドパスワード: </translation>
    </message>
    <message>
        <source>Invalid password.</source>
        <translation>パスワードが無効です。</translation>
    </message>
    <message>
        <source>Invalid Base64 Character</source>
        <translation>無効な Base64 文字</translation>
    </message>
    <message>
        <source>The AES cipher is not available.</source>
        <translation>AES 暗号を利用できません。</translation>
    </message>
    <message>
        <source>The AES cipher failed.</source>
        <translation>AES 暗号処理に失敗しました。</translation>
    </message>
    <message>
        <source>The secure random source failed.</source>
        <translation>安全な乱数源でエラーが発生しました。</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. Error: %2</source>
        <translation>ファイル「%1」を開けません。エラー: %2</translation>
    </message>
    <message>
        <source>Saving the file is disabled by the Lockwell Server.</source>
        <translation>ファイルの保存は Lockwell サーバーによって無効にされています。</translation>
    </message>
    <message>
        <source>Cannot save file &quot;%1&quot;. Error: %2</source>
        <translation>ファイル「%1」を保存できません。エラー: %2</translation>
    </message>
    <message>
        <source>The file is not a database container.</source>
        <translation>このファイルはデータベースのコンテナーではありません。</translation>
    </message>
    <message>
        <source>Unknown KDF type.</source>
        <translation>不明な鍵導出方式です。</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; was changed by another program after it was opened here; it was not saved, so that the other change is not lost. Open it again or synchronise it to keep both changes.</source>
        <translation>ファイル「%1」は、ここで開いた後に別のプログラムによって変更されました。その変更が失われないよう、保存しませんでした。両方の変更を残すには、ファイルを開き直すか同期してください。</translation>
    </message>
    <message>
        <source>Invalid data format.</source>
        <translation>データ形式が無効です。</translation>
    </message>
    <message>
        <source>Unknown or not supported data format.</source>
        <translation>不明な、またはサポートされていないデータ形式です。</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>ファイルが見つかりません</translation>
    </message>
    <message>
        <source>Incorrect file format</source>
        <translation>ファイル形式が正しくありません</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid date</source>
        <translation>「%1」は有効な日付ではありません</translation>
    </message>
    <message>
        <source>Synchronization</source>
        <translation>同期</translation>
    </message>
    <message>
        <source>%s: %d changes to the file have been applied.</source>
        <translation>%s: ファイルに %d 件の変更を適用しました。</translation>
    </message>
    <message>
        <source>No changes.</source>
        <translation>変更はありません。</translation>
    </message>
    <message>
        <source>Custom icons added: %d</source>
        <translation>追加したカスタムアイコン: %d</translation>
    </message>
    <message>
        <source>Could not access file &quot;%s&quot;</source>
        <translation>ファイル「%s」にアクセスできませんでした</translation>
    </message>
    <message>
        <source>The password must be at least %1 characters long.</source>
        <translation>パスワードは %1 文字以上にする必要があります。</translation>
    </message>
    <message>
        <source>The password must contain at least one uppercase letter.</source>
        <translation>パスワードには大文字を 1 文字以上含める必要があります。</translation>
    </message>
    <message>
        <source>The password must contain at least one lowercase letter.</source>
        <translation>パスワードには小文字を 1 文字以上含める必要があります。</translation>
    </message>
    <message>
        <source>The password must contain at least one number.</source>
        <translation>パスワードには数字を 1 文字以上含める必要があります。</translation>
    </message>
    <message>
        <source>The password must contain at least one special symbol.</source>
        <translation>パスワードには記号を 1 文字以上含める必要があります。</translation>
    </message>
    <message>
        <source>Poor</source>
        <translation>非常に弱い</translation>
    </message>
    <message>
        <source>Weak</source>
        <translation>弱い</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>強い</translation>
    </message>
    <message>
        <source>Excellent</source>
        <translation>非常に強い</translation>
    </message>
    <message>
        <source>The compressed data expands beyond the size limit.</source>
        <translation>圧縮データを展開するとサイズの上限を超えます。</translation>
    </message>
    <message>
        <source>The header of the database does not end within %1 MiB.</source>
        <translation>データベースのヘッダーが %1 MiB 以内で終わっていません。</translation>
    </message>
    <message>
        <source>The folders of the database are nested more than %1 levels deep.</source>
        <translation>データベースのフォルダーの階層が %1 段階を超えています。</translation>
    </message>
    <message>
        <source>The database uses an unknown authentication type (%1).</source>
        <translation>データベースが不明な認証方式（%1）を使用しています。</translation>
    </message>
    <message>
        <source>The database uses an unknown encryption type (%1).</source>
        <translation>データベースが不明な暗号化方式（%1）を使用しています。</translation>
    </message>
    <message>
        <source>The database asks for %1 key derivation iterations; at most %2 are allowed.</source>
        <translation>データベースが鍵導出の反復回数として %1 回を指定していますが、許可される上限は %2 回です。</translation>
    </message>
    <message>
        <source>The backup server setting of the database cannot be read.</source>
        <translation>データベースのバックアップサーバーの設定を読み取れません。</translation>
    </message>
    <message>
        <source>The database holds more entries than a file of its size can (%1 so far). The file is damaged.</source>
        <translation>データベースに、このサイズのファイルが保持できる数を超えるエントリがあります（現時点で %1 件）。ファイルが破損しています。</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>ディスクがいっぱいです。</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>不明なエラー</translation>
    </message>
    <message>
        <source>The file is read-only.</source>
        <translation>ファイルは読み取り専用です。</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;.</source>
        <translation>ファイル「%1」を開けません。</translation>
    </message>
    <message>
        <source>Cannot write the document.</source>
        <translation>ドキュメントを書き込めません。</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;.</source>
        <translation>ファイル「%1」を作成できません。</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <source>Credit Card</source>
        <translation>クレジットカード</translation>
    </message>
    <message>
        <source>Software License</source>
        <translation>ソフトウェアライセンス</translation>
    </message>
    <message>
        <source>Identity</source>
        <translation>個人情報</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>EC Card</source>
        <translation>EC カード</translation>
    </message>
    <message>
        <source>Encrypted Files</source>
        <translation>暗号化ファイル</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>ドキュメント</translation>
    </message>
    <message>
        <source>Remote Desktop Connection</source>
        <translation>リモートデスクトップ接続</translation>
    </message>
    <message>
        <source>PuTTy</source>
        <translation>PuTTY</translation>
    </message>
    <message>
        <source>TeamViewer</source>
        <translation>TeamViewer</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>その他</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>低</translation>
    </message>
    <message>
        <source>High</source>
        <translation>高</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>中</translation>
    </message>
    <message>
        <source>Local System</source>
        <translation>ローカルシステム</translation>
    </message>
    <message>
        <source>USB Storage Device</source>
        <translation>USB ストレージデバイス</translation>
    </message>
    <message>
        <source>Internet Server</source>
        <translation>インターネットサーバー</translation>
    </message>
    <message>
        <source>Lockwell Server</source>
        <translation>Lockwell サーバー</translation>
    </message>
    <message>
        <source>Cannot read the file &quot;%1&quot;.</source>
        <translation>ファイル「%1」を読み取れません。</translation>
    </message>
    <message>
        <source>Cannot write the file &quot;%1&quot;: %2</source>
        <translation>ファイル「%1」に書き込めません: %2</translation>
    </message>
    <message>
        <source>Cannot create the folder &quot;%1&quot;.</source>
        <translation>フォルダー「%1」を作成できません。</translation>
    </message>
    <message>
        <source>The transfer was cancelled.</source>
        <translation>転送はキャンセルされました。</translation>
    </message>
    <message>
        <source>The server refused to switch to TLS: %1</source>
        <translation>サーバーが TLS への切り替えを拒否しました: %1</translation>
    </message>
    <message>
        <source>The TLS connection failed: %1</source>
        <translation>TLS 接続に失敗しました: %1</translation>
    </message>
    <message>
        <source>The server&apos;s certificate could not be verified: %1</source>
        <translation>サーバーの証明書を検証できませんでした: %1</translation>
    </message>
    <message>
        <source>The connection to the server failed: %1</source>
        <translation>サーバーへの接続に失敗しました: %1</translation>
    </message>
    <message>
        <source>Could not read the certificate file &quot;%1&quot;</source>
        <translation>証明書ファイル「%1」を読み取れませんでした</translation>
    </message>
    <message>
        <source>Active mode is not available with TLS; choose passive mode.</source>
        <translation>TLS ではアクティブモードを使用できません。パッシブモードを選択してください。</translation>
    </message>
    <message>
        <source>The connection to the server failed: only %1 of %2 bytes arrived.</source>
        <translation>サーバーへの接続に失敗しました: %2 バイト中 %1 バイトしか届きませんでした。</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; was changed on the server by someone else since it was opened. It was left as it is there; your changes are kept in the local copy.</source>
        <translation>ファイル「%1」は、開いた後にサーバー上で他のユーザーによって変更されました。サーバー上のファイルはそのままにし、変更内容はローカルコピーに保存しました。</translation>
    </message>
    <message>
        <source>A browser add-on asks to use Lockwell:

%s

Allow it to look up, fill in and store passwords? Allow only an add-on you have installed yourself.</source>
        <translation>ブラウザーのアドオンが Lockwell の使用を求めています:

%s

パスワードの検索、入力、保存を許可しますか? ご自身でインストールしたアドオンだけを許可してください。</translation>
    </message>
    <message>
        <source>The user name is on the clipboard. Click OK to copy the password.</source>
        <translation>ユーザー名をクリップボードにコピーしました。「OK」をクリックするとパスワードをコピーします。</translation>
    </message>
    <message>
        <source>Copy the user name and the password to the clipboard instead?</source>
        <translation>代わりにユーザー名とパスワードをクリップボードにコピーしますか?</translation>
    </message>
    <message>
        <source>Clipboard will be cleared in %d seconds.</source>
        <translation>クリップボードは %d 秒後に消去されます。</translation>
    </message>
    <message>
        <source>Clipboard cleared.</source>
        <translation>クリップボードを消去しました。</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>Search results</source>
        <translation>検索結果</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新規</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>無期限</translation>
    </message>
    <message>
        <source>%d objects</source>
        <translation>%d 個のオブジェクト</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>お気に入り</translation>
    </message>
    <message>
        <source>TANs</source>
        <translation>TAN</translation>
    </message>
    <message>
        <source>Custom fields</source>
        <translation>カスタムフィールド</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>クリップボードにコピー</translation>
    </message>
    <message>
        <source>Reveal</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Open URL</source>
        <translation>URL を開く</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>お気に入り</translation>
    </message>
    <message>
        <source>%s (%s)</source>
        <translation>%s（%s）</translation>
    </message>
    <message>
        <source>Contains %d objects</source>
        <translation>%d 個のオブジェクトを含む</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>ユーザー名</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>値</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>生成</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>Password Databases (*.lwke)</source>
        <translation>パスワードデータベース (*.lwke)</translation>
    </message>
    <message>
        <source>Backup Files (*.bckd)</source>
        <translation>バックアップファイル (*.bckd)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>すべてのファイル (*.*)</translation>
    </message>
    <message>
        <source>Lockwell Databases (*.lwke *.lwkd)</source>
        <translation>Lockwell データベース (*.lwke *.lwkd)</translation>
    </message>
    <message>
        <source>Portable Password Files (*.lwkx)</source>
        <translation>ポータブルパスワードファイル (*.lwkx)</translation>
    </message>
    <message>
        <source>All Lockwell Files (*.lwke *.lwkd *.lwkx *.bckd *.bckx)</source>
        <translation>すべての Lockwell ファイル (*.lwke *.lwkd *.lwkx *.bckd *.bckx)</translation>
    </message>
    <message>
        <source>Modified: %s; Size: %f KB</source>
        <translation>更新日時: %s、サイズ: %f KB</translation>
    </message>
    <message>
        <source>Modified: %s</source>
        <translation>更新日時: %s</translation>
    </message>
    <message>
        <source>Recycle Bin</source>
        <translation>ごみ箱</translation>
    </message>
    <message>
        <source>Home page:</source>
        <translation>ホームページ:</translation>
    </message>
    <message>
        <source>Support:</source>
        <translation>サポート:</translation>
    </message>
    <message>
        <source>About %s</source>
        <translation>%s について</translation>
    </message>
    <message>
        <source>Version %s</source>
        <translation>バージョン %s</translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation>フォルダー:</translation>
    </message>
    <message>
        <source>Add new entry</source>
        <translation>新しいエントリを追加</translation>
    </message>
    <message>
        <source>Update password</source>
        <translation>パスワードの更新</translation>
    </message>
    <message>
        <source>Add or update password</source>
        <translation>パスワードの追加または更新</translation>
    </message>
    <message>
        <source>Would you like to update the existing password entry?</source>
        <translation>既存のパスワードエントリを更新しますか?</translation>
    </message>
    <message>
        <source>Would you like to add a new password entry?</source>
        <translation>新しいパスワードエントリを追加しますか?</translation>
    </message>
    <message>
        <source>Password required</source>
        <translation>パスワードが必要です</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Attention: During this operation your passwords and other confidentional data might be exported in unprotected form!</source>
        <translation>注意: この操作では、パスワードやその他の機密データが保護されていない形式でエクスポートされる可能性があります!</translation>
    </message>
    <message>
        <source>Master password:</source>
        <translation>マスターパスワード:</translation>
    </message>
    <message>
        <source>The entered password is incorrect. Please try again.</source>
        <translation>入力されたパスワードが正しくありません。もう一度入力してください。</translation>
    </message>
    <message>
        <source>Second Password Required</source>
        <translation>セカンドパスワードが必要です</translation>
    </message>
    <message>
        <source>To continue, enter the corresponding Second Password.  If you do not know the password, please contact a responsible person.</source>
        <translation>続行するには、対応するセカンドパスワードを入力してください。パスワードがわからない場合は、担当者にお問い合わせください。</translation>
    </message>
    <message>
        <source>Enter the second password for this entry</source>
        <translation>このエントリのセカンドパスワードを入力</translation>
    </message>
    <message>
        <source>Second password:</source>
        <translation>セカンドパスワード:</translation>
    </message>
    <message>
        <source>Cancel (Esc)</source>
        <translation>キャンセル (Esc)</translation>
    </message>
    <message>
        <source>To complete a form, place the mouse pointer exactly on the first input field and click.</source>
        <translation>フォームに入力するには、マウスポインターを最初の入力欄に正確に合わせてクリックしてください。</translation>
    </message>
    <message>
        <source>Auto-Complete Mode</source>
        <translation>自動入力モード</translation>
    </message>
    <message>
        <source>Master password and external key file</source>
        <translation>マスターパスワードと外部キーファイル</translation>
    </message>
    <message>
        <source>External key file</source>
        <translation>外部キーファイル</translation>
    </message>
    <message>
        <source>Could not load the external key file.</source>
        <translation>外部キーファイルを読み込めませんでした。</translation>
    </message>
    <message>
        <source>Invalid external key file.</source>
        <translation>外部キーファイルが無効です。</translation>
    </message>
    <message>
        <source>Invalid credentials.</source>
        <translation>認証情報が無効です。</translation>
    </message>
    <message>
        <source>The description cannot contain the master password in open form.</source>
        <translation>説明にマスターパスワードをそのまま含めることはできません。</translation>
    </message>
    <message>
        <source>Change authentication settings</source>
        <translation>認証設定の変更</translation>
    </message>
    <message>
        <source>Authentication:</source>
        <translation>認証:</translation>
    </message>
    <message>
        <source>Enter password</source>
        <translation>パスワードを入力</translation>
    </message>
    <message>
        <source>Old master password:</source>
        <translation>以前のマスターパスワード:</translation>
    </message>
    <message>
        <source>Enter external key file name</source>
        <translation>外部キーファイルの名前を入力</translation>
    </message>
    <message>
        <source>Old key file:</source>
        <translation>以前のキーファイル:</translation>
    </message>
    <message>
        <source>New master password:</source>
        <translation>新しいマスターパスワード:</translation>
    </message>
    <message>
        <source>Re-enter master password</source>
        <translation>マスターパスワードの再入力</translation>
    </message>
    <message>
        <source>Confirm new password:</source>
        <translation>新しいパスワードの確認:</translation>
    </message>
    <message>
        <source>New key file:</source>
        <translation>新しいキーファイル:</translation>
    </message>
    <message>
        <source>Advanced encryption</source>
        <translation>高度な暗号化</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>説明:</translation>
    </message>
    <message>
        <source>Hint:</source>
        <translation>ヒント:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>続行</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Go Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source>Confirm operation</source>
        <translation>操作の確認</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Do you really want to delete permanently the selected items?</source>
        <translation>選択した項目を完全に削除してもよろしいですか?</translation>
    </message>
    <message>
        <source>Reason:</source>
        <translation>理由:</translation>
    </message>
    <message>
        <source>Auto-Complete Sequence</source>
        <translation>自動入力シーケンス</translation>
    </message>
    <message>
        <source>Enters &quot;%s&quot; into the target edit box</source>
        <translation>対象の入力欄に「%s」を入力します</translation>
    </message>
    <message>
        <source>Custom Fields</source>
        <translation>カスタムフィールド</translation>
    </message>
    <message>
        <source>Additional</source>
        <translation>追加情報</translation>
    </message>
    <message>
        <source>Add new %s</source>
        <translation>新しい%sを追加</translation>
    </message>
    <message>
        <source>Edit %s</source>
        <translation>%sの編集</translation>
    </message>
    <message>
        <source>General</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>Document:</source>
        <translation>ドキュメント:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>サイズ:</translation>
    </message>
    <message>
        <source>Default folder:</source>
        <translation>既定のフォルダー:</translation>
    </message>
    <message>
        <source>Path on disk:</source>
        <translation>ディスク上のパス:</translation>
    </message>
    <message>
        <source>Save to disk</source>
        <translation>ディスクに保存</translation>
    </message>
    <message>
        <source>Load from disk</source>
        <translation>ディスクから読み込む</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>カテゴリ:</translation>
    </message>
    <message>
        <source>Comments:</source>
        <translation>コメント:</translation>
    </message>
    <message>
        <source>[Read-Only]</source>
        <translation>[読み取り専用]</translation>
    </message>
    <message>
        <source>Could not load the document from the database.</source>
        <translation>データベースからドキュメントを読み込めませんでした。</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%s&quot;.</source>
        <translation>ファイル「%s」を開けません。</translation>
    </message>
    <message>
        <source>Cannot save file &quot;%s&quot;.</source>
        <translation>ファイル「%s」を保存できません。</translation>
    </message>
    <message>
        <source>Please enter a non-empty name.</source>
        <translation>名前を入力してください。</translation>
    </message>
    <message>
        <source>This sign is not allowed in field names!</source>
        <translation>この記号はフィールド名に使用できません!</translation>
    </message>
    <message>
        <source>Field &quot;%s&quot; already exists!</source>
        <translation>フィールド「%s」は既に存在します!</translation>
    </message>
    <message>
        <source>Add new custom field</source>
        <translation>新しいカスタムフィールドを追加</translation>
    </message>
    <message>
        <source>Edit custom field</source>
        <translation>カスタムフィールドの編集</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>値:</translation>
    </message>
    <message>
        <source>Visible in popup menus</source>
        <translation>ポップアップメニューに表示する</translation>
    </message>
    <message>
        <source>Export Wizard</source>
        <translation>エクスポートウィザード</translation>
    </message>
    <message>
        <source>Export file</source>
        <translation>ファイルのエクスポート</translation>
    </message>
    <message>
        <source>Do you want to overwrite the existing file %s?</source>
        <translation>既存のファイル %s を上書きしますか?</translation>
    </message>
    <message>
        <source>The authentication settings were not changed: the database still opens as before.</source>
        <translation>認証設定は変更されませんでした。データベースはこれまでどおりの方法で開きます。</translation>
    </message>
    <message>
        <source>Database Properties</source>
        <translation>データベースのプロパティ</translation>
    </message>
    <message>
        <source>File Name:</source>
        <translation>ファイル名:</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>場所:</translation>
    </message>
    <message>
        <source>Last modified:</source>
        <translation>最終更新日時:</translation>
    </message>
    <message>
        <source>Contains:</source>
        <translation>内容:</translation>
    </message>
    <message>
        <source>Security</source>
        <translation>セキュリティ</translation>
    </message>
    <message>
        <source>Change...</source>
        <translation>変更...</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>内容</translation>
    </message>
    <message>
        <source>Custom icons:</source>
        <translation>カスタムアイコン:</translation>
    </message>
    <message>
        <source>Ignored websites:</source>
        <translation>除外するウェブサイト:</translation>
    </message>
    <message>
        <source>Recycle Bin:</source>
        <translation>ごみ箱:</translation>
    </message>
    <message>
        <source>Keep passwords history</source>
        <translation>パスワードの履歴を保持する</translation>
    </message>
    <message>
        <source>Count:</source>
        <translation>件数:</translation>
    </message>
    <message>
        <source>History:</source>
        <translation>履歴:</translation>
    </message>
    <message>
        <source>Use compression to reduce the Database size</source>
        <translation>圧縮を使用してデータベースのサイズを小さくする</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>詳細設定</translation>
    </message>
    <message>
        <source>%f KB</source>
        <translation>%f KB</translation>
    </message>
    <message>
        <source>%1 folders; %2 passwords (%3 expired)</source>
        <translation>フォルダー %1 個、パスワード %2 件（期限切れ %3 件）</translation>
    </message>
    <message>
        <source>%1 (%2 KB)</source>
        <translation>%1（%2 KB）</translation>
    </message>
    <message>
        <source>%1 objects</source>
        <translation>%1 個のオブジェクト</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>ファイル名</translation>
    </message>
    <message>
        <source>Open the chosen database, or choose one elsewhere</source>
        <translation>選択したデータベースを開くか、別の場所から選択します</translation>
    </message>
    <message>
        <source>Drive:</source>
        <translation>ドライブ:</translation>
    </message>
    <message>
        <source>Do you really want to delete the selected file?</source>
        <translation>選択したファイルを本当に削除しますか?</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>インポート</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>エクスポート</translation>
    </message>
    <message>
        <source>Do you really want to clear the recent files list?</source>
        <translation>最近使ったファイルの一覧を本当に消去しますか?</translation>
    </message>
    <message>
        <source>Add new folder</source>
        <translation>新しいフォルダーを追加</translation>
    </message>
    <message>
        <source>Folder properties</source>
        <translation>フォルダーのプロパティ</translation>
    </message>
    <message>
        <source>Folders:</source>
        <translation>フォルダー:</translation>
    </message>
    <message>
        <source>%d (Expired: %d)</source>
        <translation>%d（期限切れ: %d）</translation>
    </message>
    <message>
        <source>Passwords:</source>
        <translation>パスワード:</translation>
    </message>
    <message>
        <source>Please enter a non-empty description.</source>
        <translation>説明を入力してください。</translation>
    </message>
    <message>
        <source>Select icon</source>
        <translation>アイコンの選択</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>標準</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>カスタム</translation>
    </message>
    <message>
        <source>Import Wizard</source>
        <translation>インポートウィザード</translation>
    </message>
    <message>
        <source>Key file </source>
        <translation>キーファイル </translation>
    </message>
    <message>
        <source>Import file</source>
        <translation>ファイルのインポート</translation>
    </message>
    <message>
        <source>%d entries have been imported.</source>
        <translation>%d 件のエントリをインポートしました。</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>接続</translation>
    </message>
    <message>
        <source>FTP (Standard)</source>
        <translation>FTP（標準）</translation>
    </message>
    <message>
        <source>FTPS (Implicit TLS/SSL)</source>
        <translation>FTPS（暗黙的 TLS/SSL）</translation>
    </message>
    <message>
        <source>FTPES (Explicit TLS/SSL)</source>
        <translation>FTPES（明示的 TLS/SSL）</translation>
    </message>
    <message>
        <source>Remember password</source>
        <translation>パスワードを記憶する</translation>
    </message>
    <message>
        <source>Passive</source>
        <translation>パッシブ</translation>
    </message>
    <message>
        <source>Protocol:</source>
        <translation>プロトコル:</translation>
    </message>
    <message>
        <source>Host:</source>
        <translation>ホスト:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>ポート:</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>ツール</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>ホーム</translation>
    </message>
    <message>
        <source>All Lockwell Files (*.lwke *.lwkd *.lwkx *.bckd *.bckx *.lwk8 *.lwk7 *.lwk6)</source>
        <translation>すべての Lockwell ファイル (*.lwke *.lwkd *.lwkx *.bckd *.bckx *.lwk8 *.lwk7 *.lwk6)</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>ファイルを開く</translation>
    </message>
    <message>
        <source>Import password file</source>
        <translation>パスワードファイルのインポート</translation>
    </message>
    <message>
        <source>Please enter a non-empty file name.</source>
        <translation>ファイル名を入力してください。</translation>
    </message>
    <message>
        <source>Please enter a file name without folders.</source>
        <translation>フォルダーを含まないファイル名を入力してください。</translation>
    </message>
    <message>
        <source>File &quot;%s&quot; already exists.</source>
        <translation>ファイル「%s」は既に存在します。</translation>
    </message>
    <message>
        <source>The hint may hold at most %d characters.</source>
        <translation>ヒントは %d 文字以内にする必要があります。</translation>
    </message>
    <message>
        <source>New Password File</source>
        <translation>新しいパスワードファイル</translation>
    </message>
    <message>
        <source>Enter new file name</source>
        <translation>新しいファイル名を入力</translation>
    </message>
    <message>
        <source>File name:</source>
        <translation>ファイル名:</translation>
    </message>
    <message>
        <source>Confirm password:</source>
        <translation>パスワードの確認:</translation>
    </message>
    <message>
        <source>Key file:</source>
        <translation>キーファイル:</translation>
    </message>
    <message>
        <source>The database &quot;%s&quot; is stored without encryption. Choose the master password it is encrypted with when it is saved.</source>
        <translation>データベース「%s」は暗号化されずに保存されています。保存時に暗号化に使用するマスターパスワードを指定してください。</translation>
    </message>
    <message>
        <source>Command line parameters:</source>
        <translation>コマンドライン引数:</translation>
    </message>
    <message>
        <source>Auto-Complete Sequences</source>
        <translation>自動入力シーケンス</translation>
    </message>
    <message>
        <source>Auto-complete sequence:</source>
        <translation>自動入力シーケンス:</translation>
    </message>
    <message>
        <source>Use a Second Password</source>
        <translation>セカンドパスワードを使用する</translation>
    </message>
    <message>
        <source>Change Second Password</source>
        <translation>セカンドパスワードの変更</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>編集</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>すべて削除</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>番号</translation>
    </message>
    <message>
        <source>TAN</source>
        <translation>TAN</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>ファイル名</translation>
    </message>
    <message>
        <source>On disk</source>
        <translation>ディスク上</translation>
    </message>
    <message>
        <source>Attachments</source>
        <translation>添付ファイル</translation>
    </message>
    <message>
        <source>Extract</source>
        <translation>取り出す</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>詳細</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>Size: %f KB; Modified: %s</source>
        <translation>サイズ: %f KB、更新日時: %s</translation>
    </message>
    <message>
        <source>The Second Password is used to prevent uncontrolled access to sensitive information of this Entry. If you remove your Second Password, this Entry will be accessible in normal mode.</source>
        <translation>セカンドパスワードは、このエントリの機密情報への無制限なアクセスを防ぐために使用します。セカンドパスワードを削除すると、このエントリには通常どおりアクセスできるようになります。</translation>
    </message>
    <message>
        <source>New field</source>
        <translation>新しいフィールド</translation>
    </message>
    <message>
        <source>Attachments not supported on the Server anymore!</source>
        <translation>添付ファイルはサーバーでサポートされなくなりました!</translation>
    </message>
    <message>
        <source>Please replace them with the new entry type &quot;Document&quot;.</source>
        <translation>新しいエントリの種類「ドキュメント」に置き換えてください。</translation>
    </message>
    <message>
        <source>Add attachment</source>
        <translation>添付ファイルを追加</translation>
    </message>
    <message>
        <source>Note: This attachment is too big.</source>
        <translation>注意: この添付ファイルは大きすぎます。</translation>
    </message>
    <message>
        <source>Please use the new type &quot;Document&quot; to store this file.</source>
        <translation>このファイルを保存するには、新しい種類「ドキュメント」を使用してください。</translation>
    </message>
    <message>
        <source>Extract attachment</source>
        <translation>添付ファイルを取り出す</translation>
    </message>
    <message>
        <source>The attachment has been saved as file &quot;%s&quot;.</source>
        <translation>添付ファイルをファイル「%s」として保存しました。</translation>
    </message>
    <message>
        <source>Note, that the extracted file will remain on disk in unprotected form!</source>
        <translation>取り出したファイルは保護されていない形式でディスクに残ることに注意してください!</translation>
    </message>
    <message>
        <source>Do not forget to delete the file from disk when you finish using it.</source>
        <translation>使用が終わったら、ディスクからファイルを削除することを忘れないでください。</translation>
    </message>
    <message>
        <source>Do you really want to delete the original file &quot;%s&quot; from disk?</source>
        <translation>元のファイル「%s」をディスクから本当に削除しますか?</translation>
    </message>
    <message>
        <source>Add file</source>
        <translation>ファイルを追加</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>環境設定</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>言語:</translation>
    </message>
    <message>
        <source>Theme:</source>
        <translation>テーマ:</translation>
    </message>
    <message>
        <source>Open last used password file on startup</source>
        <translation>起動時に最後に使用したパスワードファイルを開く</translation>
    </message>
    <message>
        <source>Store list of recent files</source>
        <translation>最近使ったファイルの一覧を保存する</translation>
    </message>
    <message>
        <source>Delete sensitive data from the Clipboard after:</source>
        <translation>クリップボードから機密データを消去するまでの時間:</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>When the program is inactive for:</source>
        <translation>操作がないときにロックするまでの時間:</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>分</translation>
    </message>
    <message>
        <source>Add-ons allowed to use Lockwell:</source>
        <translation>Lockwell の使用を許可したアドオン:</translation>
    </message>
    <message>
        <source>Auto save password file on every change</source>
        <translation>変更のたびにパスワードファイルを自動保存する</translation>
    </message>
    <message>
        <source>Create a backup copy on file saving</source>
        <translation>ファイルを保存するときにバックアップコピーを作成する</translation>
    </message>
    <message>
        <source>Create a backup copy on file opening</source>
        <translation>ファイルを開くときにバックアップコピーを作成する</translation>
    </message>
    <message>
        <source>Number of stored backup copies:</source>
        <translation>保存するバックアップコピーの数:</translation>
    </message>
    <message>
        <source>Backups:</source>
        <translation>バックアップ:</translation>
    </message>
    <message>
        <source>Use SSL/TLS connection to Lockwell Server</source>
        <translation>Lockwell サーバーへの接続に SSL/TLS を使用する</translation>
    </message>
    <message>
        <source>Select directory</source>
        <translation>フォルダーの選択</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>Password Generator</source>
        <translation>パスワード生成</translation>
    </message>
    <message>
        <source>Click Generate to create a new password</source>
        <translation>「生成」をクリックすると新しいパスワードを作成します</translation>
    </message>
    <message>
        <source>Password length:</source>
        <translation>パスワードの長さ:</translation>
    </message>
    <message>
        <source>Please enter the current password.</source>
        <translation>現在のパスワードを入力してください。</translation>
    </message>
    <message>
        <source>Please enter a non-empty new password.</source>
        <translation>新しいパスワードを入力してください。</translation>
    </message>
    <message>
        <source>The entered new passwords do not coincide.</source>
        <translation>入力された新しいパスワードが一致しません。</translation>
    </message>
    <message>
        <source>The Second Password protects the password and the custom fields of this entry. It is asked for before they are shown, copied or used.</source>
        <translation>セカンドパスワードは、このエントリのパスワードとカスタムフィールドを保護します。それらを表示、コピー、使用する前に入力を求められます。</translation>
    </message>
    <message>
        <source>Current password:</source>
        <translation>現在のパスワード:</translation>
    </message>
    <message>
        <source>New password:</source>
        <translation>新しいパスワード:</translation>
    </message>
    <message>
        <source>Keep this password in a safe place: without it the protected values of the entry cannot be read again.</source>
        <translation>このパスワードは安全な場所に保管してください。このパスワードがないと、エントリの保護された値を再び読み取ることはできません。</translation>
    </message>
    <message>
        <source>Which password entry would you like to use?</source>
        <translation>どのパスワードエントリを使用しますか?</translation>
    </message>
    <message>
        <source>[Locked]</source>
        <translation>[ロック中]</translation>
    </message>
    <message>
        <source>Synchronize Password Files</source>
        <translation>パスワードファイルの同期</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>選択</translation>
    </message>
    <message>
        <source>Both the files must be loaded into Lockwell. Click here to open another file.</source>
        <translation>2 つのファイルを両方とも開いておく必要があります。ここをクリックして別のファイルを開きます。</translation>
    </message>
    <message>
        <source>The 1st File:</source>
        <translation>1 番目のファイル:</translation>
    </message>
    <message>
        <source>Choose the 2nd File:</source>
        <translation>2 番目のファイルを選択:</translation>
    </message>
    <message>
        <source>The files are synchronized.</source>
        <translation>ファイルを同期しました。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Syncronize</source>
        <translation>同期</translation>
    </message>
    <message>
        <source>Neither file has been changed.</source>
        <translation>どちらのファイルも変更されていません。</translation>
    </message>
    <message>
        <source>Synchronization Report</source>
        <translation>同期レポート</translation>
    </message>
    <message>
        <source>Save report...</source>
        <translation>レポートを保存...</translation>
    </message>
    <message>
        <source>Save report</source>
        <translation>レポートの保存</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>テキストファイル (*.txt)</translation>
    </message>
    <message>
        <source>Another unused TAN with the same number already exists. Continue?</source>
        <translation>同じ番号の未使用 TAN が既に存在します。続行しますか?</translation>
    </message>
    <message>
        <source>Another unused TAN with the same value already exists. Continue?</source>
        <translation>同じ値の未使用 TAN が既に存在します。続行しますか?</translation>
    </message>
    <message>
        <source>Add new TAN</source>
        <translation>新しい TAN を追加</translation>
    </message>
    <message>
        <source>Edit TAN</source>
        <translation>TAN の編集</translation>
    </message>
    <message>
        <source>Number:</source>
        <translation>番号:</translation>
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
        <translation>使用日時:</translation>
    </message>
    <message>
        <source>Amount:</source>
        <translation>金額:</translation>
    </message>
    <message>
        <source>Could not connect to %s:%d</source>
        <translation>%s:%d に接続できませんでした</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>ダウンロード中</translation>
    </message>
    <message>
        <source>Could not access the remote file &quot;%s&quot;</source>
        <translation>リモートファイル「%s」にアクセスできませんでした</translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation>アップロード中</translation>
    </message>
    <message>
        <source>Key files (*.kyf)</source>
        <translation>キーファイル (*.kyf)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Key file (*.kyf)</source>
        <translation>キーファイル (*.kyf)</translation>
    </message>
    <message>
        <source>File &quot;%s&quot; already exists. Do you want to replace it?</source>
        <translation>ファイル「%s」は既に存在します。置き換えますか?</translation>
    </message>
    <message>
        <source>No databases here yet: create one with New, or open one from another folder with Open.</source>
        <translation>ここにはまだデータベースがありません。「新規」で作成するか、「開く」で別のフォルダーから開いてください。</translation>
    </message>
    <message>
        <source>Forgot your password? Click here to get a hint.</source>
        <translation>パスワードをお忘れですか? ここをクリックするとヒントを表示します。</translation>
    </message>
    <message>
        <source>Edit entry</source>
        <translation>エントリの編集</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>サインイン</translation>
    </message>
    <message>
        <source>Please enter path to an existing key file.</source>
        <translation>既存のキーファイルのパスを入力してください。</translation>
    </message>
    <message>
        <source>Opening databases is not available in this version.</source>
        <translation>このバージョンではデータベースを開くことはできません。</translation>
    </message>
    <message>
        <source>The database &quot;%s&quot; is not encrypted: it opens with any password. A master password is asked for when it is saved.</source>
        <translation>データベース「%s」は暗号化されていないため、どのパスワードでも開けます。保存するときにマスターパスワードを尋ねます。</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>ロック解除</translation>
    </message>
    <message>
        <source>The current file was modified. Do you want to save changes?</source>
        <translation>現在のファイルは変更されています。変更を保存しますか?</translation>
    </message>
    <message>
        <source>Entries of this kind cannot be created here.</source>
        <translation>この種類のエントリはここでは作成できません。</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>新しいフォルダー</translation>
    </message>
    <message>
        <source>Passwords exported to %s</source>
        <translation>パスワードを %s にエクスポートしました</translation>
    </message>
    <message>
        <source>Error importing passwords on server.</source>
        <translation>サーバーでパスワードをインポート中にエラーが発生しました。</translation>
    </message>
    <message>
        <source>Sign in to access files</source>
        <translation>ファイルにアクセスするにはサインインしてください</translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation>サインイン</translation>
    </message>
    <message>
        <source>Attributes: %s</source>
        <translation>属性: %s</translation>
    </message>
    <message>
        <source>Strength: %s (%d bits)</source>
        <translation>強度: %s（%d ビット）</translation>
    </message>
    <message>
        <source>The database &quot;%s&quot; is locked. Please unlock it first.</source>
        <translation>データベース「%s」はロックされています。先にロックを解除してください。</translation>
    </message>
    <message>
        <source>Use TAN</source>
        <translation>TAN を使用</translation>
    </message>
    <message>
        <source>Do you want to convert your file to LWKE database?</source>
        <translation>ファイルを LWKE データベースに変換しますか?</translation>
    </message>
    <message>
        <source>The database &quot;%s&quot; has been succesfully converted.</source>
        <translation>データベース「%s」を変換しました。</translation>
    </message>
    <message>
        <source>Do you really want to delete permanently the %d items?</source>
        <translation>%d 個の項目を完全に削除してもよろしいですか?</translation>
    </message>
    <message>
        <source>Moving of entries from one file to another is not allowed.</source>
        <translation>ファイル間でのエントリの移動は許可されていません。</translation>
    </message>
    <message>
        <source>Please use the Copy function.</source>
        <translation>コピー機能を使用してください。</translation>
    </message>
    <message>
        <source>Lockwell XML Format (*.xml)</source>
        <translation>Lockwell XML 形式 (*.xml)</translation>
    </message>
    <message>
        <source>Lockwell LWKX Format (*.lwkx)</source>
        <translation>Lockwell LWKX 形式 (*.lwkx)</translation>
    </message>
    <message>
        <source>Lockwell LWKD Format (*.lwkd)</source>
        <translation>Lockwell LWKD 形式 (*.lwkd)</translation>
    </message>
    <message>
        <source>create a new database</source>
        <translation>新しいデータベースを作成</translation>
    </message>
    <message>
        <source>show the clear header of a database</source>
        <translation>データベースの暗号化されていないヘッダーを表示</translation>
    </message>
    <message>
        <source>list a folder</source>
        <translation>フォルダーの内容を一覧表示</translation>
    </message>
    <message>
        <source>show an entry</source>
        <translation>エントリを表示</translation>
    </message>
    <message>
        <source>find entries</source>
        <translation>エントリを検索</translation>
    </message>
    <message>
        <source>add an entry</source>
        <translation>エントリを追加</translation>
    </message>
    <message>
        <source>change an entry</source>
        <translation>エントリを変更</translation>
    </message>
    <message>
        <source>create a folder</source>
        <translation>フォルダーを作成</translation>
    </message>
    <message>
        <source>move an entry or folder to the trash</source>
        <translation>エントリまたはフォルダーをごみ箱に移動</translation>
    </message>
    <message>
        <source>move an entry or folder to another folder</source>
        <translation>エントリまたはフォルダーを別のフォルダーに移動</translation>
    </message>
    <message>
        <source>change the master password or key file</source>
        <translation>マスターパスワードまたはキーファイルを変更</translation>
    </message>
    <message>
        <source>export to a portable document</source>
        <translation>ポータブル形式のドキュメントにエクスポート</translation>
    </message>
    <message>
        <source>import a portable document</source>
        <translation>ポータブル形式のドキュメントをインポート</translation>
    </message>
    <message>
        <source>generate passwords</source>
        <translation>パスワードを生成</translation>
    </message>
    <message>
        <source>Usage: lockwell-cli COMMAND [options] [arguments]</source>
        <translation>使い方: lockwell-cli COMMAND [options] [arguments]</translation>
    </message>
    <message>
        <source>Try &apos;lockwell-cli --help&apos;.</source>
        <translation>「lockwell-cli --help」を実行してください。</translation>
    </message>
    <message>
        <source>Try &apos;lockwell-cli %1 --help&apos;.</source>
        <translation>「lockwell-cli %1 --help」を実行してください。</translation>
    </message>
    <message>
        <source>Usage: lockwell-cli %1 [options] %2</source>
        <translation>使い方: lockwell-cli %1 [options] %2</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>Windows</translation>
    </message>
    <message>
        <source>Private</source>
        <translation>プライベート</translation>
    </message>
    <message>
        <source>Internet</source>
        <translation>インターネット</translation>
    </message>
    <message>
        <source>Home Banking</source>
        <translation>オンラインバンキング</translation>
    </message>
    <message>
        <source>&lt;+ Add</source>
        <translation>&lt;+ 追加</translation>
    </message>
    <message>
        <source>Add +&gt;</source>
        <translation>追加 +&gt;</translation>
    </message>
    <message>
        <source>&lt;&lt; Update</source>
        <translation>&lt;&lt; 更新</translation>
    </message>
    <message>
        <source>Update &gt;&gt;</source>
        <translation>更新 &gt;&gt;</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>スキップ</translation>
    </message>
    <message>
        <source>&quot;%s&quot; is no database container, which documents need.</source>
        <translation>「%s」はデータベースのコンテナーではありません。ドキュメントにはコンテナーが必要です。</translation>
    </message>
    <message>
        <source>&quot;%s&quot; is no database container and holds no document.</source>
        <translation>「%s」はデータベースのコンテナーではないため、ドキュメントを含んでいません。</translation>
    </message>
    <message>
        <source>The document is missing from &quot;%s&quot;.</source>
        <translation>「%s」にドキュメントがありません。</translation>
    </message>
    <message>
        <source>Added:</source>
        <translation>追加:</translation>
    </message>
    <message>
        <source>Updated:</source>
        <translation>更新:</translation>
    </message>
    <message>
        <source>Deleted:</source>
        <translation>削除:</translation>
    </message>
    <message>
        <source>Folders added:</source>
        <translation>追加したフォルダー:</translation>
    </message>
    <message>
        <source>Not synchronized:</source>
        <translation>同期されなかった項目:</translation>
    </message>
    <message>
        <source>Card type</source>
        <translation>カードの種類</translation>
    </message>
    <message>
        <source>Card holder</source>
        <translation>カード名義人</translation>
    </message>
    <message>
        <source>Card number</source>
        <translation>カード番号</translation>
    </message>
    <message>
        <source>Expires on</source>
        <translation>有効期限</translation>
    </message>
    <message>
        <source>Security code</source>
        <translation>セキュリティコード</translation>
    </message>
    <message>
        <source>Service phone</source>
        <translation>サービス電話番号</translation>
    </message>
    <message>
        <source>Service URL</source>
        <translation>サービス URL</translation>
    </message>
    <message>
        <source>Additional code</source>
        <translation>追加コード</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>メモ</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>Product</source>
        <translation>製品</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>バージョン</translation>
    </message>
    <message>
        <source>Registered name</source>
        <translation>登録名</translation>
    </message>
    <message>
        <source>License key</source>
        <translation>ライセンスキー</translation>
    </message>
    <message>
        <source>Additional key</source>
        <translation>追加キー</translation>
    </message>
    <message>
        <source>Download URL</source>
        <translation>ダウンロード URL</translation>
    </message>
    <message>
        <source>Download protected</source>
        <translation>ダウンロード保護</translation>
    </message>
    <message>
        <source>Purchase date</source>
        <translation>購入日</translation>
    </message>
    <message>
        <source>Order number</source>
        <translation>注文番号</translation>
    </message>
    <message>
        <source>Email address</source>
        <translation>メールアドレス</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>アカウント</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>名</translation>
    </message>
    <message>
        <source>Last name</source>
        <translation>姓</translation>
    </message>
    <message>
        <source>Company</source>
        <translation>会社名</translation>
    </message>
    <message>
        <source>Street</source>
        <translation>町名</translation>
    </message>
    <message>
        <source>Address 2</source>
        <translation>住所 2</translation>
    </message>
    <message>
        <source>City</source>
        <translation>市区町村</translation>
    </message>
    <message>
        <source>State (Province)</source>
        <translation>都道府県</translation>
    </message>
    <message>
        <source>ZIP</source>
        <translation>郵便番号</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>国</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>電話番号</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>ウェブサイト</translation>
    </message>
    <message>
        <source>Birth date</source>
        <translation>生年月日</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>携帯電話</translation>
    </message>
    <message>
        <source>Fax</source>
        <translation>FAX</translation>
    </message>
    <message>
        <source>House number</source>
        <translation>番地</translation>
    </message>
    <message>
        <source>Account owner</source>
        <translation>口座名義人</translation>
    </message>
    <message>
        <source>Account number</source>
        <translation>口座番号</translation>
    </message>
    <message>
        <source>Bank code number</source>
        <translation>銀行コード</translation>
    </message>
    <message>
        <source>Bank name</source>
        <translation>銀行名</translation>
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
        <translation>この機能は Lockwell サーバーによって無効にされています。</translation>
    </message>
    <message>
        <source>Access to the entry is disabled.</source>
        <translation>エントリへのアクセスは無効になっています。</translation>
    </message>
    <message>
        <source>Reading of passwords is disabled.</source>
        <translation>パスワードの読み取りは無効になっています。</translation>
    </message>
    <message>
        <source>Printing of passwords is disabled by the Lockwell Server.</source>
        <translation>パスワードの印刷は Lockwell サーバーによって無効にされています。</translation>
    </message>
    <message>
        <source>Export of passwords is disabled by the Lockwell Server.</source>
        <translation>パスワードのエクスポートは Lockwell サーバーによって無効にされています。</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>English</source>
        <translation>英語</translation>
    </message>
    <message>
        <source>German</source>
        <translation>ドイツ語</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>進む</translation>
    </message>
    <message>
        <source>Level Up</source>
        <translation>1 つ上の階層へ</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>最新の情報に更新</translation>
    </message>
    <message>
        <source>Show checkboxes</source>
        <translation>チェックボックスを表示</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>カテゴリ</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>コメント</translation>
    </message>
    <message>
        <source>Last modified</source>
        <translation>最終更新日時</translation>
    </message>
    <message>
        <source>Last accessed</source>
        <translation>最終アクセス日時</translation>
    </message>
    <message>
        <source>Passwords</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>フォルダー</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>場所</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>説明</translation>
    </message>
    <message>
        <source>Importance</source>
        <translation>重要度</translation>
    </message>
    <message>
        <source>User</source>
        <translation>ユーザー名</translation>
    </message>
    <message>
        <source>Default URI</source>
        <translation>既定の URI</translation>
    </message>
    <message>
        <source>Expires</source>
        <translation>有効期限</translation>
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
        <translation>FTP サーバー</translation>
    </message>
    <message>
        <source>Enterprise Server</source>
        <translation>エンタープライズサーバー</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>最近使ったファイル</translation>
    </message>
    <message>
        <source>HiDrive</source>
        <translation>HiDrive</translation>
    </message>
    <message>
        <source>Warning: this program is protected by copyright law. Unauthorised copying or distribution of this program, or of any part of it, may be prosecuted.</source>
        <translation>警告: このプログラムは著作権法によって保護されています。このプログラムの全部または一部を無断で複製または配布すると、法的措置の対象となる場合があります。</translation>
    </message>
    <message>
        <source>Copyright (C) the Lockwell developers. All rights reserved.</source>
        <translation>Copyright (C) the Lockwell developers. All rights reserved.</translation>
    </message>
    <message>
        <source>The description may hold at most %d characters.</source>
        <translation>説明は %d 文字以内にする必要があります。</translation>
    </message>
    <message>
        <source>Step 1 of 3</source>
        <translation>手順 1/3</translation>
    </message>
    <message>
        <source>Step 2 of 3</source>
        <translation>手順 2/3</translation>
    </message>
    <message>
        <source>Step 3 of 3</source>
        <translation>手順 3/3</translation>
    </message>
    <message>
        <source>Please enter your current master password and/or key file name.</source>
        <translation>現在のマスターパスワードとキーファイル名の一方または両方を入力してください。</translation>
    </message>
    <message>
        <source>Specify how the password file should be protected from now.</source>
        <translation>今後のパスワードファイルの保護方法を指定してください。</translation>
    </message>
    <message>
        <source>Enter description of the file and hint password.</source>
        <translation>ファイルの説明とパスワードのヒントを入力してください。</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>上へ移動</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>下へ移動</translation>
    </message>
    <message>
        <source>100 ms</source>
        <translation>100 ミリ秒</translation>
    </message>
    <message>
        <source>500 ms</source>
        <translation>500 ミリ秒</translation>
    </message>
    <message>
        <source>1 sec</source>
        <translation>1 秒</translation>
    </message>
    <message>
        <source>5 sec</source>
        <translation>5 秒</translation>
    </message>
    <message>
        <source>10 sec</source>
        <translation>10 秒</translation>
    </message>
    <message>
        <source>30 sec</source>
        <translation>30 秒</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>メール</translation>
    </message>
    <message>
        <source>Step 1 of 2</source>
        <translation>手順 1/2</translation>
    </message>
    <message>
        <source>Step 2 of 2</source>
        <translation>手順 2/2</translation>
    </message>
    <message>
        <source>Click Close to exit the Wizard.</source>
        <translation>ウィザードを終了するには「閉じる」をクリックしてください。</translation>
    </message>
    <message>
        <source>Export format:</source>
        <translation>エクスポート形式:</translation>
    </message>
    <message>
        <source>Target file:</source>
        <translation>保存先ファイル:</translation>
    </message>
    <message>
        <source>Enter full name of the target file</source>
        <translation>保存先ファイルのフルパスを入力してください</translation>
    </message>
    <message>
        <source>Export passwords:</source>
        <translation>エクスポート対象:</translation>
    </message>
    <message>
        <source>Export results:</source>
        <translation>エクスポート結果:</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all the custom icon?</source>
        <translation>すべてのカスタムアイコンを削除してもよろしいですか?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all the attachments?</source>
        <translation>すべての添付ファイルを削除してもよろしいですか?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete permanently all the entries from Recycle Bin?</source>
        <translation>ごみ箱のすべてのエントリを完全に削除してもよろしいですか?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all the history chanages?</source>
        <translation>変更履歴をすべて削除してもよろしいですか?</translation>
    </message>
    <message>
        <source>Sign Out</source>
        <translation>サインアウト</translation>
    </message>
    <message>
        <source>Clear recent files</source>
        <translation>最近使ったファイルを消去</translation>
    </message>
    <message>
        <source>Do you want to replace the existing file &quot;%s&quot;?</source>
        <translation>既存のファイル「%s」を置き換えますか?</translation>
    </message>
    <message>
        <source>Select a source file to import and its format.</source>
        <translation>インポートするファイルとその形式を選択してください。</translation>
    </message>
    <message>
        <source>The selected source requires authentification.</source>
        <translation>選択したインポート元には認証が必要です。</translation>
    </message>
    <message>
        <source>Click Save to insert the imported passwords into the current file.</source>
        <translation>インポートしたパスワードを現在のファイルに追加するには「保存」をクリックしてください。</translation>
    </message>
    <message>
        <source>Import results:</source>
        <translation>インポート結果:</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>ストレージ</translation>
    </message>
    <message>
        <source>Microsoft OneDrive</source>
        <translation>Microsoft OneDrive</translation>
    </message>
    <message>
        <source>About Lockwell</source>
        <translation>Lockwell について</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>環境設定...</translation>
    </message>
    <message>
        <source>New File</source>
        <translation>新しいファイル</translation>
    </message>
    <message>
        <source>Lock All</source>
        <translation>すべてロック</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Status bar</source>
        <translation>ステータスバー</translation>
    </message>
    <message>
        <source>Online Support</source>
        <translation>オンラインサポート</translation>
    </message>
    <message>
        <source>Home Page</source>
        <translation>ホームページ</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>隠す</translation>
    </message>
    <message>
        <source>Hide Others</source>
        <translation>ほかを隠す</translation>
    </message>
    <message>
        <source>Failed to upload &quot;%s&quot;</source>
        <translation>「%s」をアップロードできませんでした</translation>
    </message>
    <message>
        <source>%s copied into Clipboard.</source>
        <translation>%s をクリップボードにコピーしました。</translation>
    </message>
    <message>
        <source>Do you really want to delete the selected item?</source>
        <translation>選択した項目を本当に削除しますか?</translation>
    </message>
    <message>
        <source>Do you really want to delete all the items?</source>
        <translation>すべての項目を本当に削除しますか?</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>ネットワーク</translation>
    </message>
    <message>
        <source>User interface</source>
        <translation>ユーザーインターフェイス</translation>
    </message>
    <message>
        <source>Program start</source>
        <translation>プログラムの起動</translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation>クリップボード</translation>
    </message>
    <message>
        <source>Automatic Lock</source>
        <translation>自動ロック</translation>
    </message>
    <message>
        <source>Browser Add-ons</source>
        <translation>ブラウザーアドオン</translation>
    </message>
    <message>
        <source>Save and backup</source>
        <translation>保存とバックアップ</translation>
    </message>
    <message>
        <source>Working directories</source>
        <translation>作業フォルダー</translation>
    </message>
    <message>
        <source>SSL/TLS Settings</source>
        <translation>SSL/TLS 設定</translation>
    </message>
    <message>
        <source>Include lowercase letters (a..z)</source>
        <translation>小文字を含める（a..z）</translation>
    </message>
    <message>
        <source>Include uppercase letters (A..Z)</source>
        <translation>大文字を含める（A..Z）</translation>
    </message>
    <message>
        <source>Include numbers (0..9)</source>
        <translation>数字を含める（0..9）</translation>
    </message>
    <message>
        <source>Include special symbols (!, &quot;, §, $, %, &amp;, @, #, etc)</source>
        <translation>記号を含める（!, &quot;, §, $, %, &amp;, @, # など）</translation>
    </message>
    <message>
        <source>Exclude similar-looking characters (1, !, l, O, 0, etc)</source>
        <translation>見分けにくい文字（1, !, l, O, 0 など）を除外する</translation>
    </message>
    <message>
        <source>Conform the Password Policy</source>
        <translation>パスワードポリシーに従う</translation>
    </message>
    <message>
        <source>Lockwell</source>
        <translation>Lockwell</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>名前を付けて保存...</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>バックアップ</translation>
    </message>
    <message>
        <source>Synchronize</source>
        <translation>同期</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>ロック</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>プロパティ</translation>
    </message>
    <message>
        <source>New folder</source>
        <translation>新しいフォルダー</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>変更</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>切り取り</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>貼り付け</translation>
    </message>
    <message>
        <source>View</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>上へ</translation>
    </message>
    <message>
        <source>Copy user name to Clipboard</source>
        <translation>ユーザー名をクリップボードにコピー</translation>
    </message>
    <message>
        <source>Copy password to Clipboard</source>
        <translation>パスワードをクリップボードにコピー</translation>
    </message>
    <message>
        <source>Copy URL to Clipboard</source>
        <translation>URL をクリップボードにコピー</translation>
    </message>
    <message>
        <source>Auto complete mode</source>
        <translation>自動入力モード</translation>
    </message>
    <message>
        <source>Auto complete URL</source>
        <translation>URL を自動入力</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>Encrypted File</source>
        <translation>暗号化ファイル</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation>お気に入りに追加</translation>
    </message>
    <message>
        <source>Remove from Favorites</source>
        <translation>お気に入りから削除</translation>
    </message>
    <message>
        <source>Auto Complete Mode</source>
        <translation>自動入力モード</translation>
    </message>
    <message>
        <source>Open and fill URL</source>
        <translation>URL を開いて入力</translation>
    </message>
    <message>
        <source>Empty Recycle Bin</source>
        <translation>ごみ箱を空にする</translation>
    </message>
    <message>
        <source>Restore selected</source>
        <translation>選択した項目を元に戻す</translation>
    </message>
    <message>
        <source>Restore All</source>
        <translation>すべて元に戻す</translation>
    </message>
    <message>
        <source>New Password</source>
        <translation>新しいパスワード</translation>
    </message>
    <message>
        <source>New Credit Card</source>
        <translation>新しいクレジットカード</translation>
    </message>
    <message>
        <source>New Software License</source>
        <translation>新しいソフトウェアライセンス</translation>
    </message>
    <message>
        <source>New Identity</source>
        <translation>新しい個人情報</translation>
    </message>
    <message>
        <source>New Information</source>
        <translation>新しい情報</translation>
    </message>
    <message>
        <source>New EC Card</source>
        <translation>新しい EC カード</translation>
    </message>
    <message>
        <source>The database &quot;%s&quot; is on a Lockwell Server, which cannot be synchronized in this version.</source>
        <translation>データベース「%s」は Lockwell サーバー上にあるため、このバージョンでは同期できません。</translation>
    </message>
    <message>
        <source>The database &quot;%s&quot; is not a local file, which cannot be synchronized in this version.</source>
        <translation>データベース「%s」はローカルファイルではないため、このバージョンでは同期できません。</translation>
    </message>
    <message>
        <source>The database &quot;%s&quot; is not encrypted yet. Please save it first.</source>
        <translation>データベース「%s」はまだ暗号化されていません。先に保存してください。</translation>
    </message>
    <message>
        <source>Do you really want to delete permanently the selected folder?</source>
        <translation>選択したフォルダーを完全に削除してもよろしいですか?</translation>
    </message>
    <message>
        <source>Source format:</source>
        <translation>インポート元の形式:</translation>
    </message>
    <message>
        <source>Source file:</source>
        <translation>インポート元ファイル:</translation>
    </message>
    <message>
        <source>Enter full name of the file to import</source>
        <translation>インポートするファイルのフルパスを入力してください</translation>
    </message>
    <message>
        <source>Target folder:</source>
        <translation>インポート先フォルダー:</translation>
    </message>
    <message>
        <source>New Encrypted File</source>
        <translation>新しい暗号化ファイル</translation>
    </message>
    <message>
        <source>New Remote Desktop Connection</source>
        <translation>新しいリモートデスクトップ接続</translation>
    </message>
    <message>
        <source>write a new key file</source>
        <translation>新しいキーファイルを書き出す</translation>
    </message>
    <message>
        <source>The server sent a malformed packet.</source>
        <translation>サーバーから不正な形式のパケットを受信しました。</translation>
    </message>
    <message>
        <source>The server sent a packet larger than this program accepts.</source>
        <translation>サーバーから、このプログラムが受け付ける上限を超えるパケットを受信しました。</translation>
    </message>
    <message>
        <source>The server sent a packet with an invalid length.</source>
        <translation>サーバーから無効な長さのパケットを受信しました。</translation>
    </message>
    <message>
        <source>Another request to the server is still under way.</source>
        <translation>サーバーへの別の要求がまだ処理中です。</translation>
    </message>
    <message>
        <source>The connection to the server was closed: %1</source>
        <translation>サーバーとの接続を切断しました: %1</translation>
    </message>
    <message>
        <source>The server answered a different request.</source>
        <translation>サーバーが別の要求に応答しました。</translation>
    </message>
    <message>
        <source>Unable to login to server! Error: %s</source>
        <translation>サーバーにサインインできません。エラー: %s</translation>
    </message>
    <message>
        <source>Unable to retrieve file from server! Server reports: %s</source>
        <translation>サーバーからファイルを取得できません。サーバーの応答: %s</translation>
    </message>
    <message>
        <source>Cannot access the item in exclusive mode.</source>
        <translation>エントリに排他モードでアクセスできません。</translation>
    </message>
    <message>
        <source>The connection to the server was lost.</source>
        <translation>サーバーとの接続が失われました。</translation>
    </message>
    <message>
        <source>Operation completed succesfully.</source>
        <translation>操作が正常に完了しました。</translation>
    </message>
    <message>
        <source>Not connected to server.</source>
        <translation>サーバーに接続されていません。</translation>
    </message>
    <message>
        <source>Object not found on server.</source>
        <translation>サーバー上にオブジェクトが見つかりません。</translation>
    </message>
    <message>
        <source>Object was locked by different user. Please try again later.</source>
        <translation>オブジェクトは別のユーザーによってロックされています。しばらくしてから再度お試しください。</translation>
    </message>
    <message>
        <source>Access denied.</source>
        <translation>アクセスが拒否されました。</translation>
    </message>
    <message>
        <source>Server is not running.</source>
        <translation>サーバーが実行されていません。</translation>
    </message>
    <message>
        <source>Object was corrupted.</source>
        <translation>オブジェクトが破損しています。</translation>
    </message>
    <message>
        <source>User already exists.</source>
        <translation>ユーザーは既に存在します。</translation>
    </message>
    <message>
        <source>This operation requires Administrator account.</source>
        <translation>この操作には管理者アカウントが必要です。</translation>
    </message>
    <message>
        <source>Internal server error.</source>
        <translation>サーバー内部エラー。</translation>
    </message>
    <message>
        <source>Registration error.</source>
        <translation>登録エラー。</translation>
    </message>
    <message>
        <source>Group already exists.</source>
        <translation>グループは既に存在します。</translation>
    </message>
    <message>
        <source>Group is not empty.</source>
        <translation>グループが空ではありません。</translation>
    </message>
    <message>
        <source>The certificate file %1 could not be read.</source>
        <translation>証明書ファイル %1 を読み込めませんでした。</translation>
    </message>
    <message>
        <source>Lockwell Server is not available. Please check your connection.</source>
        <translation>Lockwell Server に接続できません。接続を確認してください。</translation>
    </message>
    <message>
        <source>Error code: %s</source>
        <translation>エラーコード: %s</translation>
    </message>
    <message>
        <source>The server did not respond in time.</source>
        <translation>サーバーが時間内に応答しませんでした。</translation>
    </message>
    <message>
        <source>The server did not answer in time. The connection was closed.</source>
        <translation>サーバーが時間内に応答しませんでした。接続を切断しました。</translation>
    </message>
    <message>
        <source>Access to the cloud storage denied.</source>
        <translation>クラウド ストレージへのアクセスが拒否されました。</translation>
    </message>
    <message>
        <source>The cloud storage cannot be used yet: the setting &quot;%1&quot; in the section &quot;%2&quot; of the settings file is empty.</source>
        <translation>クラウドストレージはまだ使用できません: 設定ファイルのセクション「%2」の設定「%1」が空です。</translation>
    </message>
    <message>
        <source>The sign-in cannot receive the browser&apos;s answer: the port %1 is in use.</source>
        <translation>サインインでブラウザーからの応答を受け取れません: ポート %1 は使用中です。</translation>
    </message>
    <message>
        <source>The sign-in is complete. You can close this page and return to Lockwell.</source>
        <translation>サインインが完了しました。このページを閉じて Lockwell に戻ってください。</translation>
    </message>
    <message>
        <source>The web browser could not be opened for the sign-in.</source>
        <translation>サインインのために Web ブラウザーを開けませんでした。</translation>
    </message>
    <message>
        <source>The sign-in was cancelled.</source>
        <translation>サインインはキャンセルされました。</translation>
    </message>
    <message>
        <source>Cannot write the file &quot;%1&quot;.</source>
        <translation>ファイル「%1」を書き込めません。</translation>
    </message>
    <message>
        <source>The cloud service no longer accepts the sign-in. Please sign in again.</source>
        <translation>クラウドサービスがサインインを受け付けなくなりました。もう一度サインインしてください。</translation>
    </message>
    <message>
        <source>Could not connect to the cloud service. Please check your Internet connection.</source>
        <translation>クラウドサービスに接続できませんでした。インターネット接続を確認してください。</translation>
    </message>
    <message>
        <source>The cloud service refused the request: %1</source>
        <translation>クラウドサービスが要求を拒否しました: %1</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; was changed in the cloud store by another device since it was opened here. It was left as it is there; your changes are kept in the local copy.</source>
        <translation>ファイル &quot;%1&quot; は、ここで開いた後に別のデバイスによってクラウド ストレージ上で変更されました。クラウド上のファイルはそのままにしてあり、変更内容はローカル コピーに保存されています。</translation>
    </message>
    <message>
        <source>Cloud Authentication</source>
        <translation>クラウド認証</translation>
    </message>
    <message>
        <source>Sign in to %s in your web browser and allow Lockwell to use it. This window closes when you are done.</source>
        <translation>Web ブラウザーで %s にサインインし、Lockwell による利用を許可してください。完了するとこのウィンドウは閉じます。</translation>
    </message>
    <message>
        <source>Lockwell Server Login</source>
        <translation>Lockwell Server へのサインイン</translation>
    </message>
    <message>
        <source>Use SSL/TLS</source>
        <translation>SSL/TLS を使用する</translation>
    </message>
    <message>
        <source>Activate 2-Factor Authentication</source>
        <translation>2 要素認証を有効にする</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>有効にする</translation>
    </message>
    <message>
        <source>Lockwell Server requires 2-factor authentication to access your account. To enable the feature, open your authenticator app and scan the QR code:</source>
        <translation>Lockwell Server では、アカウントへのアクセスに 2 要素認証が必要です。有効にするには、認証アプリを開いて QR コードをスキャンしてください:</translation>
    </message>
    <message>
        <source>If you cannot use QR scanner, enter the secret key manually:</source>
        <translation>QR スキャナーを使用できない場合は、秘密鍵を手動で入力してください:</translation>
    </message>
    <message>
        <source>To confirm activation, enter the 6-digit code from the app:</source>
        <translation>有効化を確認するには、アプリに表示される 6 桁のコードを入力してください:</translation>
    </message>
    <message>
        <source>2-Factor Authentication</source>
        <translation>2 要素認証</translation>
    </message>
    <message>
        <source>Trust this computer</source>
        <translation>このコンピューターを信頼する</translation>
    </message>
    <message>
        <source>If you cannot receive the code mentioned above, please contact your Administrator of Lockwell Server.</source>
        <translation>上記のコードを受け取れない場合は、Lockwell Server の管理者にお問い合わせください。</translation>
    </message>
    <message>
        <source>Authentication code:</source>
        <translation>認証コード:</translation>
    </message>
    <message>
        <source>Waiting for Lockwell Server</source>
        <translation>Lockwell Server の応答を待っています</translation>
    </message>
    <message>
        <source>Connecting to %s</source>
        <translation>%s に接続しています</translation>
    </message>
    <message>
        <source>Error receiving data from the server</source>
        <translation>サーバーからのデータ受信中にエラーが発生しました</translation>
    </message>
    <message>
        <source>Legitimacy ID</source>
        <translation>本人確認 ID</translation>
    </message>
    <message>
        <source>Error updating item on server.</source>
        <translation>サーバー上のエントリを更新できませんでした。</translation>
    </message>
    <message>
        <source>Error creating item on server.</source>
        <translation>サーバー上でエントリを作成できませんでした。</translation>
    </message>
</context>
</TS>
