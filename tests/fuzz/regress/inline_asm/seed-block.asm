  mov eax, [x]
  add eax, 1
  mov [v], eax
  lea ebx, [ebx+eax*4+8]
  push dword [v]
  pop eax
