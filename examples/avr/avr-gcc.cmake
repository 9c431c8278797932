# Cross-builds for an ATmega328P with Debian's gcc-avr and avr-libc.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR avr)
set(CMAKE_C_COMPILER avr-gcc)
set(AVR_MCU atmega328p CACHE STRING "The microcontroller to build for")
set(CMAKE_C_FLAGS_INIT "-mmcu=${AVR_MCU} -Os -Wall -Wextra -Werror")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-mmcu=${AVR_MCU}")
# Programs come from the build machine (the converter among them), the rest from the target's.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
