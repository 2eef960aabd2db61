window.yabanciBetik = true;
