-- every literal form
return --[==[ long
comment ]==] {
  'one'; [[two]], nil, { 3, -4.5e1, 0x1F, 0xA.8p1, .5 },
  ["key\tescaped\065\x41\u{20AC}\z
     joined"] = "a\\b\"c\'\
d",
  [ [=[long]]key]=] ] = true, flag = false,
}
