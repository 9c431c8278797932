# Copies the text file IN to OUT with CR LF line ends, so that every Windows editor shows it.
#   cmake -DIN=... -DOUT=... -P windows_text_file.cmake
file(READ ${IN} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUT} "${text}")
